/*
 * Checks the loading screen's first-run routine: it shows the screen, moves the title up for a
 * second, reveals the info and the continue button, and waits for a tap. A GameUI on its own
 * active object runs the routine, since the screen starts inactive. The static isLoadingShown
 * decides whether the routine shows anything, and it turns true only once the player has
 * continued. The tests that expect a screen therefore need it false at the start.
 */
#include "ui/loading_screen.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/game_ui.h"
#include "widgets/game_button.h"

namespace klonkaro {
namespace {

// At 0.05 s a frame, the title's one-second move takes 20 frames.
constexpr double kFrame = 0.05;

class LoadingScreenTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  // The scene's loading screen, inactive as the scene keeps it, under a GameUI.
  LoadingScreen& MakeScreen(bool withButton = true) {
    auto& go = world.CreateObject("Loading");
    go.SetActive(false);
    auto& screen = go.AddComponent<LoadingScreen>();
    auto child = [&](const char* name) -> GameObject& { return world.CreateObject(name, &go.transform()); };
    auto& indicator = child("Indicator");
    screen.loadingCanvasGroup = &indicator.AddComponent<ui::CanvasGroup>();
    auto& bar = child("Bar").AddComponent<ui::Image>();
    // Starts part filled, so that the reset to 0 can be seen.
    bar.fillAmount = 0.7f;
    screen.barImage = &bar;
    auto& title = child("Title");
    screen.titleCanvasGroup = &title.AddComponent<ui::CanvasGroup>();
    auto& titleRect = title.AddComponent<ui::RectTransform>();
    // Start and target differ in x as well as y, which lets a test tell that only y is moved.
    titleRect.SetAnchoredPosition({5, 0});
    screen.titleTransform = &titleRect;
    auto& target = child("Target").AddComponent<ui::RectTransform>();
    target.SetAnchoredPosition({300, 400});
    screen.titleTargetPosTransform = &target;
    auto& info = child("Info");
    info.SetActive(false);
    screen.infoContent = &info;
    if (withButton) screen.continueButton = &child("Continue").AddComponent<GameButton>();
    ui = &world.CreateObject("GameUI").AddComponent<GameUI>();
    ui->loading = &screen;
    return screen;
  }
  float TitleY(LoadingScreen& s) { return s.titleTransform->anchoredPosition().y; }

  World world;
  GameUI* ui = nullptr;
};

TEST_F(LoadingScreenTest, FirstRunShowsTheScreenUntilContinueIsTapped) {
  LoadingScreen& screen = MakeScreen();
  // With the scale at 0, a move on scaled time would never get anywhere.
  world.time().timeScale = 0;  // the move runs on real time
  // The routine runs up to its first wait inside StartRoutine, so the checks below need no frame.
  RoutineHandle run = ui->StartRoutine(ui->loading->ShowFirstTime());
  EXPECT_TRUE(screen.gameObject().activeSelf());
  EXPECT_FALSE(screen.continueButton->gameObject().activeSelf());
  EXPECT_FALSE(screen.loadingCanvasGroup->gameObject().activeSelf());
  EXPECT_FALSE(screen.titleCanvasGroup->interactable);
  EXPECT_EQ(screen.barImage->fillAmount, 0);

  Frames(10);  // half of the move: InOutQuad is at half way
  // Half way is 0.5 * 400 = 200. One frame early or late would give about 162 or 238, outside the
  // tolerance of 25.
  EXPECT_NEAR(TitleY(screen), 200, 25);
  EXPECT_EQ(screen.titleTransform->anchoredPosition().x, 5);
  EXPECT_FALSE(screen.infoContent->activeSelf());
  EXPECT_FALSE(screen.continueButton->gameObject().activeSelf());

  // Makes 22 frames in all, 1.1 s, just past the end of the move.
  Frames(12);
  EXPECT_FLOAT_EQ(TitleY(screen), 400);
  EXPECT_TRUE(screen.infoContent->activeSelf());
  EXPECT_TRUE(screen.continueButton->gameObject().activeSelf());
  Frames(40);  // it waits for the player, however long
  EXPECT_TRUE(run.running());
  EXPECT_TRUE(screen.gameObject().activeSelf());

  // The flag must still be false while the screen waits, or a reload at this point would skip it.
  EXPECT_FALSE(LoadingScreen::isLoadingShown);

  screen.continueButton->HandleButton();
  Frames(2);
  EXPECT_FALSE(run.running());
  EXPECT_FALSE(screen.gameObject().activeSelf());
  EXPECT_TRUE(LoadingScreen::isLoadingShown);
}

TEST_F(LoadingScreenTest, AReloadBeforeContinueShowsTheScreenAgain) {
  MakeScreen();
  ui->StartRoutine(ui->loading->ShowFirstTime());
  Frames(30);
  // Both objects go, the one running the routine and the screen it works on; MakeScreen then
  // builds a new pair and points `ui` at it.
  world.Destroy(ui->gameObject());  // the R key reloads the scene under the screen
  world.Destroy(ui->loading->gameObject());
  Frames(1);
  LoadingScreen& again = MakeScreen();
  ui->StartRoutine(ui->loading->ShowFirstTime());
  Frames(30);
  EXPECT_TRUE(again.gameObject().activeSelf());
  EXPECT_TRUE(again.infoContent->activeSelf());
}

TEST_F(LoadingScreenTest, LaterRunsInTheProcessEndAtOnce) {
  LoadingScreen& screen = MakeScreen();
  LoadingScreen::isLoadingShown = true;  // an earlier load showed it
  RoutineHandle run = ui->StartRoutine(ui->loading->ShowFirstTime());
  // No frame has run: the routine finishes within StartRoutine and leaves the title at its
  // starting height.
  EXPECT_FALSE(run.running());
  EXPECT_FALSE(screen.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(TitleY(screen), 0);
}

TEST_F(LoadingScreenTest, WithoutContinueButtonItClosesAfterTheTitleMove) {
  LoadingScreen& screen = MakeScreen(false);
  RoutineHandle run = ui->StartRoutine(ui->loading->ShowFirstTime());
  // 25 frames are 1.25 s, enough for the one-second move and the closing after it.
  Frames(25);
  EXPECT_FALSE(run.running());
  EXPECT_FALSE(screen.gameObject().activeSelf());
  EXPECT_TRUE(screen.infoContent->activeSelf());
}

}  // namespace
}  // namespace klonkaro
