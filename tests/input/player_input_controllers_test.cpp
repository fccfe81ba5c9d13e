/*
 * Asks the controllers for players' sticks, runs frames, and checks which panels show, where they
 * lie on the screen and how they fade. A panel comes into use when GetJoystick is called with its
 * index, so tests make that call before they look at the panel. Layout, fading and the stand-by
 * picture follow in later frames, which is why checks wait for a given number of ticks.
 */
#include "input/player_input_controllers.h"

#include <gtest/gtest.h>

#include "campaign/level_stage.h"
#include "fighters/actor_body.h"
#include "input/player_input_ui.h"
#include "platform/core/log.h"
#include "platform/ui/horizontal_layout_group.h"
#include "presentation/camera_border.h"
#include "session/game.h"
#include "session/routing_state.h"
#include "sticks_fixture.h"

namespace klonkaro {
namespace {

class PlayerInputControllersTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }
  // The layout is brought up to date first, so the rectangle is the present one. Its y counts down
  // from the top: the 200-unit strip at the bottom of a 600-unit screen starts at y = 400.
  Rect Box(int panel) {
    world.Service<ui::UiSystem>().UpdateLayout();
    return sticks.panels[panel]->GetComponent<ui::RectTransform>()->screenRect();
  }

  World world;
  testing::Sticks sticks = testing::MakeSticks(world, 2);
};

TEST_F(PlayerInputControllersTest, TwoPlayersSitSideBySideAndStackAfterATurnToPortrait) {
  EXPECT_EQ(Game::playerInput.get(), sticks.controllers);
  Frames(1);
  ASSERT_NE(sticks.controllers->GetJoystick(0), nullptr);
  ASSERT_NE(sticks.controllers->GetJoystick(1), nullptr);
  Frames(3);
  EXPECT_TRUE(sticks.controllers->isHorizontal());
  // Last child first: player 0 on the right, each filling half of the 800x200 strip.
  EXPECT_EQ(Box(1), (Rect{0, 400, 400, 200}));
  EXPECT_EQ(Box(0), (Rect{400, 400, 400, 200}));

  // Setting the flag is enough. The next frame swaps the direction, and the 200-unit height is
  // then shared out: two panels of 800x100 in place of two of 400x200.
  CameraBorder::isRotated = true;
  Frames(1);
  EXPECT_FALSE(sticks.controllers->isHorizontal());
  Frames(2);
  EXPECT_EQ(Box(1), (Rect{0, 400, 800, 100}));
  EXPECT_EQ(Box(0), (Rect{0, 500, 800, 100})) << "player 0 at the bottom";
  EXPECT_EQ(sticks.controllers->layoutContainer->GetComponent<ui::HorizontalLayoutGroup>(), nullptr);
}

// Only panels that were asked for take up room, so one player gets the full 800 units instead of
// half.
TEST_F(PlayerInputControllersTest, ASinglePlayerFillsTheContainerAndTheOtherPanelStaysHidden) {
  ui::VirtualJoystick* stick = sticks.controllers->GetJoystick(0);
  EXPECT_EQ(stick, sticks.panels[0]->joystick.get());
  Frames(3);
  EXPECT_EQ(Box(0), (Rect{0, 400, 800, 200}));
  EXPECT_FALSE(sticks.panels[1]->gameObject().activeSelf());
}

// With two panels the valid indexes are 0 and 1, so 2 is the first one past the end. The capture
// has to exist before the calls to catch their error lines.
TEST_F(PlayerInputControllersTest, AnIndexWithNoPanelLogsAnErrorAndGivesNoStick) {
  LogCapture log;
  EXPECT_EQ(sticks.controllers->GetJoystick(2), nullptr);
  EXPECT_EQ(sticks.controllers->GetJoystick(-1), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GetJoystick: no joystick panel for input 2"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GetJoystick: no joystick panel for input -1"));
}

TEST_F(PlayerInputControllersTest, ShownPanelsFadeOutInAQuarterSecondAtTheLevelsEnd) {
  // A campaign level whose one enemy is about to fall.
  RoutingState::Get().levelIndex = 0;
  GameObject& level = world.CreateObject("Level");
  level.AddComponent<LevelStage>();
  ActorBody& enemy = world.CreateObject("Enemy", &level.transform()).AddComponent<ActorBody>();
  sticks.controllers->GetJoystick(0);
  Frames(1);
  ui::CanvasGroup& group = *sticks.panels[0]->canvasGroup;
  // Damage equal to the whole health fells the level's only enemy, which ends the level. Six
  // frames are 0.1 s, partway through the fade, and nine more make 15/60 = 0.25 s, when alpha must
  // have reached 0.
  enemy.Damage(enemy.health);
  Frames(6);
  EXPECT_GT(group.alpha, 0);
  EXPECT_LT(group.alpha, 1);
  Frames(9);
  EXPECT_FLOAT_EQ(group.alpha, 0);
}

TEST_F(PlayerInputControllersTest, TheStandByPictureShowsWhileTheStickIsOff) {
  PlayerInputUI& panel = *sticks.panels[0];
  sticks.controllers->GetJoystick(0);
  Frames(1);
  EXPECT_FALSE(panel.fakeView->activeSelf());
  // The stick is switched off directly, not through the controllers, so the panel has to notice
  // the change by itself in the next frame.
  panel.realView->SetActive(false);
  Frames(1);
  EXPECT_TRUE(panel.fakeView->activeSelf());
}

}  // namespace
}  // namespace klonkaro
