/*
 * Checks how mouse and finger input turns into a list of touches with phases. Down, Move, Up and
 * SDL events queue changes under a source id, and BeginFrame turns them into the touches visible
 * for one frame. An ended touch stays listed for one frame so that its end can be seen, then
 * disappears. Game code sees small reusable finger ids instead of source ids.
 */
#include "platform/input/touches.h"

#include <gtest/gtest.h>

namespace klonkaro {
namespace {

TEST(TouchesTest, PhasesFollowBeganMovedStationaryEndedThenTheTouchIsGone) {
  Touches t;
  t.Down(7, {10, 20});
  t.BeginFrame();
  ASSERT_EQ(t.touchCount(), 1);
  EXPECT_EQ(t.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(t.GetTouch(0).fingerId, 0);
  EXPECT_EQ(t.GetTouch(0).position, (Vector2{10, 20}));

  t.Move(7, {15, 18});
  t.BeginFrame();
  EXPECT_EQ(t.GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the last frame's position: (15 - 10, 18 - 20).
  EXPECT_EQ(t.GetTouch(0).deltaPosition, (Vector2{5, -2}));

  t.BeginFrame();
  EXPECT_EQ(t.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(t.GetTouch(0).deltaPosition, (Vector2{0, 0}));

  t.Up(7, {16, 18});
  t.BeginFrame();
  ASSERT_EQ(t.touchCount(), 1);
  EXPECT_EQ(t.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(t.GetTouch(0).position, (Vector2{16, 18}));

  t.BeginFrame();
  EXPECT_EQ(t.touchCount(), 0);
}

// One frame can show only one phase per touch, so the end is held back a frame; otherwise a quick
// tap would lose its Began.
TEST(TouchesTest, TapBetweenFramesBeginsThenEndsNextFrame) {
  Touches t;
  t.Down(1, {5, 5});
  t.Up(1, {5, 5});
  t.BeginFrame();
  ASSERT_EQ(t.touchCount(), 1);
  EXPECT_EQ(t.GetTouch(0).phase, TouchPhase::Began);
  t.BeginFrame();
  ASSERT_EQ(t.touchCount(), 1);
  EXPECT_EQ(t.GetTouch(0).phase, TouchPhase::Ended);
  t.BeginFrame();
  EXPECT_EQ(t.touchCount(), 0);
}

TEST(TouchesTest, FingerIdsAreTheLowestFreeAndReusedAfterTheTouchEnds) {
  Touches t;
  t.Down(100, {0, 0});
  t.Down(200, {0, 0});
  t.BeginFrame();
  EXPECT_EQ(t.GetTouch(0).fingerId, 0);
  EXPECT_EQ(t.GetTouch(1).fingerId, 1);
  t.Up(100, {0, 0});
  t.BeginFrame();  // 0 reports Ended and is still taken
  // Source 300 goes down while 100 still shows Ended, yet it gets id 0, because the next latch
  // drops the old touch. The list keeps the older touch first, so index and finger id differ here.
  t.Down(300, {0, 0});
  t.BeginFrame();
  ASSERT_EQ(t.touchCount(), 2);
  EXPECT_EQ(t.GetTouch(0).fingerId, 1);
  EXPECT_EQ(t.GetTouch(1).fingerId, 0);
  EXPECT_EQ(t.GetTouch(1).phase, TouchPhase::Began);
  t.Move(999, {1, 1});  // unknown source: ignored
  t.Up(999, {1, 1});
  t.BeginFrame();
  EXPECT_EQ(t.touchCount(), 2);
}

// Motion and button events use different members of the SDL_Event union, so the position must go
// into the one that fits the type.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 state = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(TouchesTest, MouseIsTouchZeroWhileTheLeftButtonIsHeld) {
  Touches t;
  t.HandleEvent(Mouse(SDL_MOUSEMOTION, 3, 4));
  t.BeginFrame();
  EXPECT_EQ(t.touchCount(), 0);  // hovering is no touch
  t.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 3, 4));
  // Press and drag fall into one frame, so the touch already appears at the dragged position.
  t.HandleEvent(Mouse(SDL_MOUSEMOTION, 30, 40, SDL_BUTTON_LMASK));
  t.BeginFrame();
  ASSERT_EQ(t.touchCount(), 1);
  EXPECT_EQ(t.GetTouch(0).fingerId, 0);
  EXPECT_EQ(t.GetTouch(0).position, (Vector2{30, 40}));
  t.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 31, 41));
  t.BeginFrame();
  EXPECT_EQ(t.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(TouchesTest, FingersScaleToTheScreenAndSilenceTheMouseFromThenOn) {
  Touches t;
  // Finger events here carry no window, so this size scales them: 0.5 * 800 = 400 and 0.25 * 600 =
  // 150.
  t.SetScreenSize(800, 600);
  t.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1));
  t.HandleEvent(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f));
  t.BeginFrame();
  // The mouse touch began and ended at once; the finger got the next id.
  ASSERT_EQ(t.touchCount(), 2);
  EXPECT_EQ(t.GetTouch(1).fingerId, 1);
  EXPECT_EQ(t.GetTouch(1).position, (Vector2{400, 150}));
  t.HandleEvent(Finger(SDL_FINGERUP, 42, 0.5f, 0.25f));
  t.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 400, 150));  // the browser's copy of the tap
  t.BeginFrame();
  // The first frame reports the finger as Ended and the second drops it; a touch made by the mouse
  // press would still be listed.
  t.BeginFrame();
  EXPECT_EQ(t.touchCount(), 0);
}

#ifndef __EMSCRIPTEN__  // the browser's video needs a page
TEST(TouchesWindowTest, PositionsAreInTheirWindowsPixels) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("touch", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  Touches t;
  t.SetScreenSize(800, 600);  // the window's own size wins
  SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 20, 10);
  down.button.windowID = SDL_GetWindowID(window);
  SDL_Event finger = Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  finger.tfinger.windowID = SDL_GetWindowID(window);
  t.HandleEvent(down);
  t.HandleEvent(finger);
  t.BeginFrame();
  ASSERT_EQ(t.touchCount(), 2);
  EXPECT_EQ(t.GetTouch(0).position, (Vector2{20, 10}));
  // Half of the 200 by 100 window is (100, 50); the screen size set above would have given (400,
  // 300).
  EXPECT_EQ(t.GetTouch(1).position, (Vector2{100, 50}));
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
#endif

}  // namespace
}  // namespace klonkaro
