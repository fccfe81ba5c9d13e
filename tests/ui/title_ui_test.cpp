/*
 * Drives the title screen's parts through a world stepped in fixed frames: the title's fade, its
 * squash when pressed, the portrait layout and the input hint. Routines and tweens advance only
 * when a test ticks the world, so each check falls at a known time. Some effects must show with no
 * tick at all, and those are checked straight after the call. Components that act on activation
 * are wired while their object is inactive and then switched on.
 */
#include "ui/title_ui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/render/render_service.h"
#include "platform/services/os/operating_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "ui/input_hint_ui.h"
#include "ui/portrait_layout.h"
#include "ui/pressable_title.h"

namespace klonkaro {
namespace {

// Twenty frames make one second. Tests stop a frame before or after such a mark, so rounding in
// the summed time cannot decide the result.
constexpr double kFrame = 0.05;

class TitleUITest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  // Hands the title its canvas group by hand. The group sits on the same object, so destroying the
  // title's object removes both.
  TitleUI& MakeTitle() {
    auto& go = world.CreateObject("Title");
    auto& title = go.AddComponent<TitleUI>();
    title.canvasGroup = &go.AddComponent<ui::CanvasGroup>();
    return title;
  }
  World world;
};

TEST_F(TitleUITest, HideFadesOnGameTimeAndEndsAfterOneRealSecond) {
  struct Case {
    float timeScale;
    float alphaAtEnd;  // when the routine has ended, after 1 s of real time
  };
  // Default ease (OutQuad): half of the fade's time is three quarters of the way.
  for (const Case c : {Case{1, 0}, Case{0.5f, 0.25f}, Case{0, 1}}) {
    TitleUI& title = MakeTitle();
    // Slows the fade but not the routine's wait. At 0.5, one real second is half a second of game
    // time: OutQuad gives 1 - 0.5 * 0.5 = 0.75 of the way, so alpha is 0.25. At 0 the fade does
    // not move and alpha stays 1.
    world.time().timeScale = c.timeScale;
    RoutineHandle run = title.StartRoutine(title.Hide());
    // No frame has run yet, so the routine must do this in its first step, as it is started.
    EXPECT_FALSE(title.canvasGroup->blocksRaycasts) << "a fading title lets pointers through";
    // 0.95 s, just short of the end; the two frames below bring it to 1.05 s.
    Frames(19);
    EXPECT_TRUE(run.running()) << c.timeScale;
    Frames(2);
    EXPECT_FALSE(run.running()) << c.timeScale;
    // The extra frame moves the fade a little past the listed value, for example to about 0.23
    // instead of 0.25, which the tolerance allows for.
    EXPECT_NEAR(title.canvasGroup->alpha, c.alphaAtEnd, 0.08f) << c.timeScale;
    world.Destroy(title.gameObject());
  }
}

TEST_F(TitleUITest, ShowBringsAFadedTitleBackAtOnce) {
  TitleUI& title = MakeTitle();
  title.StartRoutine(title.Hide());
  Frames(10);
  // Makes sure the fade is under way, since otherwise Show() would have nothing to undo.
  ASSERT_LT(title.canvasGroup->alpha, 1);
  title.StartRoutine(title.Show());
  EXPECT_EQ(title.canvasGroup->alpha, 1);
  EXPECT_TRUE(title.canvasGroup->blocksRaycasts);
  // 1.5 s is longer than what was left of the fade, so a fade that was still running would have
  // lowered alpha by now.
  Frames(30);
  EXPECT_EQ(title.canvasGroup->alpha, 1) << "the hide's fade was killed";
}

// No sound device: the deterministic mixer, advanced by the frame loop.
class PressableTitleTest : public TitleUITest {
 protected:
  PressableTitleTest() {
    // Copied into a string because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) oldDriver_ = std::make_unique<std::string>(old);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    world.Service<Content>().SetAssetsFolder(KLONKARO_TEST_DATA);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "klonk";
    // Takes the service's own rate, so a quarter of that many samples lasts 0.25 s: 12000 samples
    // at a rate of 48000, for example.
    clip->sampleRate = world.Service<AudioService>().sampleRate();
    clip->samples.assign(static_cast<size_t>(clip->sampleRate / 4), 0.5f);
    world.Service<AudioService>().AddClip(clip);
  }
  ~PressableTitleTest() override {
    // A null pointer means the variable was not set before, so it is removed again and not left as
    // an empty string.
    if (oldDriver_) {
      setenv("SDL_AUDIODRIVER", oldDriver_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }
  std::unique_ptr<std::string> oldDriver_;
};

TEST_F(PressableTitleTest, PressSquashesTheTitleThatSpringsBackWithASound) {
  auto& go = world.CreateObject("Name");
  auto& sfx = go.AddComponent<AudioSource>();
  sfx.SetClip("klonk");
  auto& title = go.AddComponent<PressableTitle>();
  title.sfx = &sfx;

  title.OnPointerDown(PointerEventData{});
  // The squash is in place before any frame runs; the spring back is what takes time.
  EXPECT_FLOAT_EQ(go.transform().localScale().x, 0.8f);
  EXPECT_TRUE(sfx.isPlaying());
  Frames(3);  // the elastic spring overshoots 1 early on its way back
  EXPECT_GT(go.transform().localScale().x, 1.03f);

  title.OnPointerDown(PointerEventData{});  // pressed again mid-bounce: starts over
  EXPECT_FLOAT_EQ(go.transform().localScale().x, 0.8f);
  title.OnPointerUp(PointerEventData{});
  EXPECT_FLOAT_EQ(go.transform().localScale().x, 0.8f) << "release does nothing";
  // 21 frames, or 1.05 s, so the second bounce has settled. It is counted from the second press,
  // which restarted the spring.
  Frames(21);  // 1 s of game time
  EXPECT_FLOAT_EQ(go.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(go.transform().localScale().z, 1.0f);
}

TEST_F(TitleUITest, PortraitLayoutMovesTheRectangleWhileTheScreenIsTallerThanWide) {
  auto& render = world.Service<RenderService>();
  render.SetScreenSize(1080, 2340);
  auto& go = world.CreateObject("Hint");
  // Kept inactive while the rectangle and the layout are filled in, because the layout takes
  // effect on activation and would otherwise work with unfinished values.
  go.SetActive(false);
  auto& rt = go.AddComponent<ui::RectTransform>();
  rt.SetAnchorMin({1, 0.5f});
  rt.SetAnchorMax({1, 0.5f});
  rt.SetAnchoredPosition({-110, 0});
  rt.SetSizeDelta({440, 250});
  auto& layout = go.AddComponent<PortraitLayout>();
  // The layout holds the portrait place, while the values set on the rectangle above are the
  // landscape one. The component has to remember those before it overwrites them.
  layout.anchorMin = layout.anchorMax = {0.5f, 0.5f};
  layout.anchoredPosition = {0, -420};
  layout.sizeDelta = {400, 260};
  go.SetActive(true);  // placed before its first frame
  EXPECT_EQ(rt.anchorMin(), (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(rt.anchoredPosition(), (Vector2{0, -420}));
  EXPECT_EQ(rt.sizeDelta(), (Vector2{400, 260}));

  render.SetScreenSize(2340, 1080);  // turned to landscape: back to the scene's own place
  Frames(1);
  EXPECT_EQ(rt.anchorMin(), (Vector2{1, 0.5f}));
  EXPECT_EQ(rt.anchorMax(), (Vector2{1, 0.5f}));
  EXPECT_EQ(rt.anchoredPosition(), (Vector2{-110, 0}));
  EXPECT_EQ(rt.sizeDelta(), (Vector2{440, 250}));
  // Turning back once more shows that both places survive a switch and can be used repeatedly.
  render.SetScreenSize(1080, 2340);
  Frames(1);
  EXPECT_EQ(rt.anchoredPosition(), (Vector2{0, -420}));
}

// A layout for wide screens only: 4:3 and 16:10 landscape take the second place, 16:9 and wider the first.
TEST_F(TitleUITest, PortraitLayoutTallerThanKeepsTheFirstPlaceForWideScreensOnly) {
  auto& render = world.Service<RenderService>();
  auto& go = world.CreateObject("Levels");
  go.SetActive(false);
  auto& rt = go.AddComponent<ui::RectTransform>();
  rt.SetSizeDelta({1900, -320});
  auto& layout = go.AddComponent<PortraitLayout>();
  layout.sizeDelta = {1000, -320};
  // Compared with height over width. 0.6 lies between 16:9 at 0.5625, which keeps the width of
  // 1900, and 16:10 at 0.625, which changes to 1000.
  layout.tallerThan = 0.6f;
  go.SetActive(true);
  // Height over width, in order, is about 0.46, 0.56, 0.75, 0.63 and 2.16, so the first two stay
  // below the limit of 0.6 and the others exceed it.
  const struct {
    int width, height;
    float widthShown;
  } screens[] = {
      {844, 390, 1900}, {1920, 1080, 1900}, {1024, 768, 1000}, {1680, 1050, 1000}, {390, 844, 1000}};
  for (const auto& screen : screens) {
    render.SetScreenSize(screen.width, screen.height);
    Frames(1);
    EXPECT_EQ(rt.sizeDelta().x, screen.widthShown) << screen.width << "x" << screen.height;
  }
}

// Varies just the platform kind; the other answers are fixed so that they cannot affect the hint.
class PlatformOs final : public OperatingSystem {
 public:
  explicit PlatformOs(PlatformKind kind) : kind_(kind) {}
  PlatformKind kind() const override { return kind_; }
  std::string version() const override { return "1.0.0"; }
  bool OpenURL(std::string_view) override { return false; }
  void RequestQuit() override {}
  bool quitRequested() const override { return false; }
  ScreenSize screenSize() const override { return {1080, 2340}; }
  Rect safeArea() const override { return {0, 0, 1080, 2340}; }

 private:
  PlatformKind kind_;
};

TEST_F(TitleUITest, TheTitleHintShowsTouchOnAPhoneAndKeysElsewhere) {
  for (PlatformKind kind : {PlatformKind::Phone, PlatformKind::Desktop, PlatformKind::Browser}) {
    PlatformOs os(kind);
    OperatingSystem* previous = OperatingSystem::SetCurrent(&os);
    auto& go = world.CreateObject("Input");
    // The hint chooses on activation, so the platform and both child objects must be in place
    // first. No frame is run before the checks.
    go.SetActive(false);
    auto& hint = go.AddComponent<InputHintUI>();
    hint.keys = &world.CreateObject("Keys", &go.transform());
    hint.touch = &world.CreateObject("Touch", &go.transform());
    go.SetActive(true);
    const bool phone = kind == PlatformKind::Phone;
    EXPECT_EQ(hint.touch->activeSelf(), phone);
    EXPECT_EQ(hint.keys->activeSelf(), !phone);
    // Put back on each pass, because os ends with the loop body and the current pointer must not
    // outlive it.
    OperatingSystem::SetCurrent(previous);
    world.Destroy(go);
  }
}

}  // namespace
}  // namespace klonkaro
