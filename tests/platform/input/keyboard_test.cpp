/*
 * Checks how key changes become per-frame state. Changes arrive by key code, by name or as SDL
 * events and stay pending until the next BeginFrame, which fixes what is held and which edges
 * happened for that frame. Every check of a changed key therefore needs a BeginFrame after the
 * change.
 */
#include "platform/input/keyboard.h"

#include <gtest/gtest.h>

namespace klonkaro {
namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

struct Frame {
  bool held, down, up;
};

// The frame number only labels failures; it does not select or advance a frame.
void ExpectFrame(const Keyboard& k, KeyCode key, Frame f, int frame) {
  EXPECT_EQ(k.GetKey(key), f.held) << "frame " << frame;
  EXPECT_EQ(k.GetKeyDown(key), f.down) << "frame " << frame;
  EXPECT_EQ(k.GetKeyUp(key), f.up) << "frame " << frame;
}

TEST(KeyboardTest, EdgesLastOneFrameAndHeldLastsUntilRelease) {
  Keyboard k;
  ASSERT_TRUE(k.SetKey("Space", true));
  k.BeginFrame();
  ExpectFrame(k, KeyCode::Space, {true, true, false}, 1);
  k.BeginFrame();
  ExpectFrame(k, KeyCode::Space, {true, false, false}, 2);
  k.SetKey(KeyCode::Space, false);
  ExpectFrame(k, KeyCode::Space, {true, false, false}, 2);  // nothing changes until the next latch
  k.BeginFrame();
  ExpectFrame(k, KeyCode::Space, {false, false, true}, 3);
  k.BeginFrame();
  ExpectFrame(k, KeyCode::Space, {false, false, false}, 4);
}

// Held is already false when the frame latches, so code that looks only at GetKey misses such a
// tap; the two edges still report it.
TEST(KeyboardTest, TapBetweenFramesReportsBothEdges) {
  Keyboard k;
  k.SetKey(KeyCode::R, true);
  k.SetKey(KeyCode::R, false);
  k.BeginFrame();
  ExpectFrame(k, KeyCode::R, {false, true, true}, 1);
  k.BeginFrame();
  ExpectFrame(k, KeyCode::R, {false, false, false}, 2);
}

TEST(KeyboardTest, SdlEventsIgnoreRepeatsAndReleaseAllLiftsEveryKey) {
  Keyboard k;
  k.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
  k.BeginFrame();
  EXPECT_TRUE(k.GetKeyDown(KeyCode::W));
  // The system sends repeats while a key stays down, and counting one as a press would give a
  // second down edge.
  k.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, true));
  k.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
  k.BeginFrame();
  EXPECT_FALSE(k.GetKeyDown(KeyCode::W));
  EXPECT_TRUE(k.GetKey(KeyCode::W));
  EXPECT_TRUE(k.GetKey(KeyCode::LeftShift));
  k.ReleaseAll();
  k.BeginFrame();
  EXPECT_TRUE(k.GetKeyUp(KeyCode::W));
  EXPECT_TRUE(k.GetKeyUp(KeyCode::LeftShift));
  EXPECT_FALSE(k.GetKey(KeyCode::W));
}

TEST(KeyboardTest, NamesMapToScancodesAndUnknownNamesChangeNothing) {
  struct Case {
    const char* name;
    SDL_Scancode code;
  };
  for (Case c :
       {Case{"W", SDL_SCANCODE_W}, Case{"UpArrow", SDL_SCANCODE_UP}, Case{"LeftArrow", SDL_SCANCODE_LEFT},
        Case{"LeftShift", SDL_SCANCODE_LSHIFT}, Case{"Escape", SDL_SCANCODE_ESCAPE},
        Case{"Alpha0", SDL_SCANCODE_0}, Case{"Alpha9", SDL_SCANCODE_9}, Case{"P", SDL_SCANCODE_P}}) {
    auto key = Keyboard::KeyFromName(c.name);
    ASSERT_TRUE(key) << c.name;
    // KeyCode values equal SDL scancodes, which is what lets the tests cast between the two.
    EXPECT_EQ(static_cast<int>(*key), static_cast<int>(c.code)) << c.name;
  }
  Keyboard k;
  // Names match exactly and by case, so "w" is refused and W stays up in the last check.
  EXPECT_FALSE(k.SetKey("Alpha10", true));
  EXPECT_FALSE(k.SetKey("w", true));
  k.SetKey(static_cast<KeyCode>(SDL_NUM_SCANCODES + 5), true);  // out of range: ignored
  k.BeginFrame();
  EXPECT_FALSE(k.GetKey(static_cast<KeyCode>(SDL_NUM_SCANCODES + 5)));
  EXPECT_FALSE(k.GetKey(KeyCode::W));
}

}  // namespace
}  // namespace klonkaro
