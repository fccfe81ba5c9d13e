/*
 * Exercises the small reusable widgets one at a time in a world ticked by hand, comparing
 * positions, scales, alpha and text at chosen moments. Panes and the revealer move on real time
 * and keep going when the game is frozen, while the enable fade follows game time. Most waits end
 * just before or just after a duration, so they check when a thing happens as well as that it
 * does.
 */
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/fade_on_enable.h"
#include "widgets/game_button.h"
#include "widgets/label_ui.h"
#include "widgets/pane_ui.h"
#include "widgets/revealer.h"
#include "widgets/screen_ui.h"

namespace klonkaro {
namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  void Frames(int n, double dt = 0.05) {
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
  // The pane's shown place is {10, 20}, and hiding moves it by offset from there, so the expected
  // positions below are sums of the two.
  PaneUI& MakePane(const char* name, float duration, Vector2 offset, bool disableOnHide = false) {
    auto& go = world.CreateObject(name);
    go.AddComponent<ui::RectTransform>().SetAnchoredPosition({10, 20});
    auto& pane = go.AddComponent<PaneUI>();
    pane.duration = duration;
    pane.offset = offset;
    pane.disableOnHide = disableOnHide;
    return pane;
  }
  Vector2 Pos(Component& c) { return c.GetComponent<ui::RectTransform>()->anchoredPosition(); }
  World world;
};

TEST_F(WidgetsTest, PaneSlidesOnRealTimeWhileTheGameIsFrozen) {
  world.time().timeScale = 0;
  PaneUI& pane = MakePane("P", 0.2f, {0, -100});
  pane.Hide();
  // 0.25 s, past the 0.2 s slide. The hidden place is {10, 20 - 100} = {10, -80}.
  Frames(5);
  EXPECT_EQ(Pos(pane), (Vector2{10, -80}));
  pane.Show();
  Frames(5);
  EXPECT_EQ(Pos(pane), (Vector2{10, 20}));
}

TEST_F(WidgetsTest, PaneWithZeroOffsetHidesInPlaceAndDisables) {
  PaneUI& pane = MakePane("P", 0.2f, {0, 0}, true);
  pane.Hide();
  // 0.15 s in, the pane is still active even though it has nowhere to move; two more frames pass
  // 0.2 s and disable it.
  Frames(3);
  EXPECT_TRUE(pane.gameObject().activeSelf());
  Frames(2);
  EXPECT_FALSE(pane.gameObject().activeSelf());
  EXPECT_EQ(Pos(pane), (Vector2{10, 20}));
}

TEST_F(WidgetsTest, SetHiddenStopsASlideAtTheHiddenPlace) {
  PaneUI& pane = MakePane("P", 1.0f, {50, 0});
  pane.Hide();
  Frames(2);
  pane.Show();
  Frames(2);
  // Lands on 10 + 50 = 60 at once, though a show slide is running. The five frames after it would
  // reveal a slide that had not been stopped.
  pane.SetHidden();
  EXPECT_EQ(Pos(pane), (Vector2{60, 20}));
  Frames(5);
  EXPECT_EQ(Pos(pane), (Vector2{60, 20}));
}

TEST_F(WidgetsTest, ScreenSnapsPanesOnFirstShowOnlyAndHidesAfterTheSlowest) {
  auto& screenObject = world.CreateObject("Screen");
  auto& screen = screenObject.AddComponent<ScreenUI>();
  PaneUI& fast = MakePane("Fast", 0.2f, {0, 100});
  PaneUI& slow = MakePane("Slow", 0.5f, {0, 100});
  screen.panes = {&fast, &slow};
  screen.Show();
  Frames(1);  // first show: from the hidden place, part of the way back
  // Hidden is 120 and shown is 20. Without the snap the pane would already rest at 20 and this
  // would fail.
  EXPECT_GT(Pos(slow).y, 20);
  Frames(20);
  screen.Hide();
  Frames(1);
  screen.Show();  // second show: no snap, from where the slide had got to
  EXPECT_LT(Pos(slow).y, 120);
  Frames(20);
  screen.Hide();
  Frames(9);  // 0.45 s
  EXPECT_TRUE(screenObject.activeSelf());
  // 11 frames, 0.55 s, pass the slow pane's 0.5 s. The fast pane was done at 0.2 s, but the screen
  // has to wait for the longest.
  Frames(2);
  EXPECT_FALSE(screenObject.activeSelf());
  EXPECT_FALSE(screen.isShown());
}

TEST_F(WidgetsTest, FadeOnEnableRunsOnGameTimeAndRestarts) {
  auto& go = world.CreateObject("F");
  go.SetActive(false);
  auto& group = go.AddComponent<ui::CanvasGroup>();
  auto& fade = go.AddComponent<FadeOnEnable>();
  fade.hideOnEnd = true;
  go.SetActive(true);
  world.time().timeScale = 0;
  // Three real seconds, more than the delay and fade together, yet alpha holds because game time
  // is stopped.
  Frames(60);
  EXPECT_EQ(group.alpha, 1);
  world.time().timeScale = 1;
  Frames(41);  // 0.5 s delay + 1.5 s fade
  EXPECT_FALSE(go.activeSelf());
  // The fade ends at 0.33, not 0, and the group keeps that value while disabled. Activating the
  // object again sets it back to 1 without a frame.
  EXPECT_NEAR(group.alpha, 0.33f, 1e-4);
  go.SetActive(true);
  EXPECT_EQ(group.alpha, 1);
}

TEST_F(WidgetsTest, LabelKeepsTheSceneTextAsItsTemplate) {
  auto& go = world.CreateObject("L");
  go.AddComponent<ui::RectTransform>();
  go.AddComponent<ui::Text>().text = "x{0}";
  auto& label = go.AddComponent<LabelUI>();
  label.useFormat = true;
  label.Show("5");
  EXPECT_EQ(label.TextContent(), "x5");
  // Formatted from the original x{0}. Had the label reused its current text x5, there would be no
  // placeholder left to fill.
  label.Show("12");
  EXPECT_EQ(label.TextContent(), "x12");
  label.useFormat = false;
  label.Show("plain");
  EXPECT_EQ(label.TextContent(), "plain");
}

TEST_F(WidgetsTest, RevealerGrowsFromOneAxis) {
  auto& go = world.CreateObject("R");
  auto& r = go.AddComponent<Revealer>();
  r.isHorizontal = true;
  r.Prepare();
  // With isHorizontal set it is y that is flattened to 0, while x and z stay at full size.
  EXPECT_EQ(go.transform().localScale(), (Vector3{1, 0, 1}));
  world.time().timeScale = 0;
  r.DoReveal(0.1f);
  // 0.35 s of real time; game time is stopped, so the growth cannot depend on it.
  Frames(7);
  EXPECT_EQ(go.transform().localScale(), Vector3::one());
}

TEST_F(WidgetsTest, GameButtonRunsItsActionOnClickAndForgetsItWhenDestroyed) {
  auto& go = world.CreateObject("B");
  go.AddComponent<ui::RectTransform>();
  auto& button = go.AddComponent<ui::Button>();
  auto& gb = go.AddComponent<GameButton>();
  gb.isVibro = false;
  int clicks = 0;
  gb.action = [&] { ++clicks; };
  Frames(1);  // the click is bound when the button starts
  button.OnPointerClick({});
  EXPECT_EQ(clicks, 1);
  gb.action = nullptr;
  button.OnPointerClick({});  // no action: nothing else happens
  EXPECT_EQ(clicks, 1);
  // Removes just the GameButton; the ui::Button stays, and a handler left on it would call into a
  // destroyed component.
  world.Destroy(gb);
  Frames(1);
  EXPECT_EQ(button.onClick.handlerCount(), 0u);
}

}  // namespace
}  // namespace klonkaro
