// The hub's introduction, on the first title of a process run and on the later ones.

#include "ui/hub_stage.h"

#include <gtest/gtest.h>

#include <functional>

#include "fighters/actor_controller.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "session/game.h"
#include "ui/game_hud.h"
#include "ui/game_modes_ui.h"
#include "ui/game_ui.h"
#include "ui/hints_ui.h"
#include "ui/main_menu.h"
#include "ui/title_ui.h"
#include "widgets/pane_ui.h"

namespace klonkaro {
namespace {

constexpr double kFrame = 0.01;

// Counts how often the ball is switched on.
class EnableCounter final : public Component {
 public:
  int count = 0;
  void OnEnable() override { ++count; }
};

class HubStageTest : public ::testing::Test {
 protected:
  HubStageTest() {
    world.Service<PhysicsWorld>().SetGravity({0, 0, 0});
    // The interface: a title overlay, a HUD with the title hint, the menu with two panes.
    auto& uiObject = world.CreateObject("GameUI");
    ui = &uiObject.AddComponent<GameUI>();
    auto& titleObject = world.CreateObject("Title");
    titleObject.SetActive(false);  // the scene keeps it hidden until the hub shows it
    title = &titleObject.AddComponent<TitleUI>();
    title->canvasGroup = &titleObject.AddComponent<ui::CanvasGroup>();
    ui->title = title;
    auto& hudObject = world.CreateObject("HUD");
    ui->hud = &hudObject.AddComponent<GameHUD>();
    hints = &world.CreateObject("Hints", &hudObject.transform()).AddComponent<HintsUI>();
    ui->hud->hints = hints;
    titleHint = &world.CreateObject("TitleHint", &titleObject.transform());
    titleHint->SetActive(false);
    hints->titleHint = titleHint;
    auto& menuObject = world.CreateObject("Menu");
    ui->menu = &menuObject.AddComponent<MainMenu>();
    auto& modesObject = world.CreateObject("Modes", &menuObject.transform());
    modes = &modesObject.AddComponent<GameModesUI>();
    ui->menu->gameModes = modes;
    for (const char* name : {"PaneA", "PaneB"}) {
      auto& pane = world.CreateObject(name, &modesObject.transform());
      pane.AddComponent<ui::RectTransform>();
      modes->transitionPanes.emplace_back(&pane.AddComponent<PaneUI>());
    }
    ui->menu->ShowStartTitle();  // as the boot routine does before it starts the hub
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  // Frames until `done` holds, in seconds; -1 if it never did within `limit` seconds.
  double SecondsUntil(const std::function<bool()>& done, double limit = 5) {
    for (int i = 0; i * kFrame <= limit; ++i) {
      if (done()) return i * kFrame;
      Frames(1);
    }
    return -1;
  }
  // The hub as the stage template makes it: the player's body and the ball.
  HubStage& MakeHub() {
    auto& root = world.CreateObject("HubStage");
    auto& playerObject = world.CreateObject("Player", &root.transform());
    auto& controller = playerObject.AddComponent<ActorController>();
    controller.SetEnabled(false);  // no steering: the tests set the body's speed
    body = &world.CreateObject("Body", &playerObject.transform()).AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(0);
    controller.rigidbody = body;
    ball = &world.CreateObject("Ball", &root.transform());
    ball->SetActive(false);  // as the template keeps it
    ballEnables = &ball->AddComponent<EnableCounter>();
    auto& hub = root.AddComponent<HubStage>();
    hub.player = &controller;
    hub.ball = ball;
    return hub;
  }
  void Move(float speed) { body->SetVelocity({0, 0, speed}); }
  bool MenuShown() const { return modes->gameObject().activeInHierarchy(); }
  bool BallShown() const { return ball->activeSelf(); }
  float TitleAlpha() const { return title->canvasGroup->alpha; }

  World world;
  GameUI* ui = nullptr;
  TitleUI* title = nullptr;
  HintsUI* hints = nullptr;
  GameObject* titleHint = nullptr;
  GameModesUI* modes = nullptr;
  Rigidbody* body = nullptr;
  GameObject* ball = nullptr;
  EnableCounter* ballEnables = nullptr;
};

TEST_F(HubStageTest, FirstTitleKeepsTheMenuHiddenUntilThePlayerMoves) {
  ASSERT_TRUE(MenuShown());
  HubStage& hub = MakeHub();
  Frames(1);
  EXPECT_FALSE(MenuShown());
  EXPECT_FALSE(BallShown());
  EXPECT_TRUE(title->gameObject().activeSelf()) << "the hub shows its title";
  EXPECT_EQ(TitleAlpha(), 1);
  EXPECT_FALSE(titleHint->activeSelf());
  EXPECT_NEAR(SecondsUntil([&] { return titleHint->activeSelf(); }), 1.0, 0.02) << "the hint after a second";

  Seconds(20);  // however long the player waits
  EXPECT_FALSE(MenuShown());
  EXPECT_FALSE(hub.isTitleHidden());
  EXPECT_EQ(TitleAlpha(), 1);
  EXPECT_FALSE(HubStage::isAlreadyShown);
}

TEST_F(HubStageTest, FirstMovementFadesTheTitleThenBringsTheMenuAndTheBall) {
  HubStage& hub = MakeHub();
  Seconds(2);
  Move(2);
  Frames(1);
  ASSERT_TRUE(hub.isTitleHidden());
  // 0.5 s, the title's fade (its 1 s of real time), 0.33 s, then the menu.
  Seconds(0.5);
  EXPECT_EQ(TitleAlpha(), 1) << "the fade starts half a second after the first movement";
  Seconds(0.5);
  EXPECT_GT(TitleAlpha(), 0);
  EXPECT_LT(TitleAlpha(), 1);
  const double menuAt = 1.0 + SecondsUntil([&] { return MenuShown(); });
  EXPECT_NEAR(menuAt, 0.5 + 1.0 + 0.33, 0.03);
  EXPECT_EQ(TitleAlpha(), 0);
  EXPECT_TRUE(HubStage::isAlreadyShown);
  EXPECT_TRUE(modes->isShown) << "the menu's introduction ran";
  EXPECT_FALSE(BallShown());
  // The menu's two panes slide in 0.15 s apart, then a frame, then 0.25 s: the ball.
  const double ballAfterMenu = SecondsUntil([&] { return BallShown(); });
  EXPECT_NEAR(ballAfterMenu, 0.15 * 2 + kFrame + 0.25, 0.03);
  EXPECT_LT(ball->transform().localScale().x, 0.1f) << "the ball grows from nothing";
  Seconds(0.6);
  EXPECT_FLOAT_EQ(ball->transform().localScale().x, 1);
}

TEST_F(HubStageTest, ASpeedOfOneTenthOrLessStartsNothing) {
  HubStage& hub = MakeHub();
  Frames(1);
  for (float drift : {0.05f, 0.1f}) {
    Move(drift);
    Seconds(1);
    EXPECT_FALSE(hub.isTitleHidden()) << drift;
  }
  Move(0.11f);
  Frames(1);
  EXPECT_TRUE(hub.isTitleHidden()) << "the first frame above 0.1 starts it";
}

TEST_F(HubStageTest, LaterTitlesShowTheMenuAtOnceAndTheBallSoonAfterTheFirstMove) {
  HubStage::isAlreadyShown = true;
  HubStage& hub = MakeHub();
  Frames(1);
  EXPECT_TRUE(MenuShown()) << "from the first frame";
  EXPECT_TRUE(titleHint->activeSelf()) << "the hint at once";
  EXPECT_EQ(TitleAlpha(), 1);
  // The title fades by itself a second after the load, moving or not.
  const double fadeAt = SecondsUntil([&] { return TitleAlpha() < 1; });
  EXPECT_NEAR(fadeAt, 1.0, 0.03);
  Seconds(1.1);
  EXPECT_EQ(TitleAlpha(), 0);
  EXPECT_FALSE(BallShown());
  EXPECT_FALSE(modes->isShown) << "no second introduction of the menu";

  Move(1);
  Frames(1);
  ASSERT_TRUE(hub.isTitleHidden());
  EXPECT_NEAR(SecondsUntil([&] { return BallShown(); }), 0.33, 0.02);
  EXPECT_TRUE(MenuShown());
}

TEST_F(HubStageTest, TheBallPopsInOncePerLoad) {
  HubStage::isAlreadyShown = true;
  MakeHub();
  Frames(1);
  for (int round = 0; round < 3; ++round) {  // move, stop, move again
    Move(2);
    Seconds(1);
    Move(0);
    Seconds(1);
  }
  EXPECT_TRUE(BallShown());
  EXPECT_EQ(ballEnables->count, 1);
}

TEST_F(HubStageTest, WithoutMenuOrTitleTheHubStillBringsTheBall) {
  ui->menu = nullptr;
  ui->title = nullptr;
  HubStage& hub = MakeHub();
  Frames(1);
  Move(2);
  Frames(1);
  ASSERT_TRUE(hub.isTitleHidden());
  // 0.5 s + 0.33 s + 0.25 s, nothing to fade and no menu to wait for.
  EXPECT_NEAR(SecondsUntil([&] { return BallShown(); }), 0.5 + 0.33 + 0.25, 0.04);
  EXPECT_TRUE(HubStage::isAlreadyShown);
}

}  // namespace
}  // namespace klonkaro
