// The hub's borders, latch, ball and ball button, with real fighters and physics.

#include <gtest/gtest.h>

#include "fighters/fighter_fixture.h"
#include "fighters/fx_gen.h"
#include "fighters/game_ball.h"
#include "platform/core/log.h"
#include "platform/engine/content.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "shell/game_manager.h"
#include "shell/game_modes_controller.h"
#include "ui/ball_button.h"
#include "ui/game_hud.h"
#include "ui/hub_trigger.h"
#include "ui/menu_border_collider.h"

namespace klonkaro {
namespace {

using ContainerType = GameModesUI::ContainerType;

// Shared ground for the hub tests. Objects are moved by writing their transforms, and the frames
// run afterwards let the physics report the overlaps, so each move is followed by a few frames
// before a check.
class HubPiecesTest : public FighterTest {
 protected:
  // A static trigger volume, 2 x 2 x 2, on the triggers layer.
  GameObject& Volume(const char* name, Vector3 at) {
    GameObject& go = world.CreateObject(name);
    go.transform().SetPosition(at);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetTrigger(true);
    box.SetLayer(PhysicsLayers::Triggers);
    return go;
  }
  MenuBorderCollider& Border(const char* name, Vector3 at, ContainerType state) {
    auto& border = Volume(name, at).AddComponent<MenuBorderCollider>();
    border.state = state;
    return border;
  }
  // The hub's ball: a light free body on the ground plane.
  Rigidbody& Ball(Vector3 at) {
    GameObject& go = world.CreateObject("Ball");
    go.transform().SetPosition(at);
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(0.15f);
    // Without gravity and with Y frozen the ball stays at the height it was placed at, so the
    // tests need no floor under it.
    rb.SetUseGravity(false);
    rb.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                      RigidbodyConstraints::FreezeRotationZ);
    go.AddComponent<SphereCollider>().SetRadius(0.42f);
    go.AddComponent<GameBall>();
    return rb;
  }
  // Moves a fighter as a whole, body and hands, to `at`.
  static void Place(Fighter& f, Vector3 at) {
    // The shift has to be taken before the body moves, or it would be zero and the hands would
    // stay behind. From (0,0,0) to (0,0,10) it is (0,0,10), which keeps each hand's offset from
    // the body.
    const Vector3 shift = at - f.rb->transform().position();
    f.rb->transform().SetPosition(at);
    for (ActorHand* h : f.hands) h->transform().SetPosition(h->transform().position() + shift);
  }
  // Each comparison adds 0 or 1, and the text has to match in full at Info level.
  int LevelPackLines() const {
    int n = 0;
    for (const LogLine& l : log.lines()) n += l.level == LogLevel::Info && l.text == "Show Level Packs";
    return n;
  }
  LogCapture log;
};

TEST_F(HubPiecesTest, TheFirstFighterAtAnyBorderMarksThemAllAndTheLevelBorderLogsOnce) {
  MenuBorderCollider& levels = Border("Levels", {0, 0, 10}, ContainerType::Levels);
  MenuBorderCollider& arena = Border("Arena", {10, 0, 0}, ContainerType::Arena);
  Fighter player = MakeFighter("Player", {0, 0, 0});
  Rigidbody& ball = Ball({0, 0, -10});
  Frames(2);

  // The ball goes first, while no border is marked yet, so a border that reacted to it would show
  // up here.
  ball.transform().SetPosition({10, 0, 0});  // a ball carries no ActorBody
  Frames(3);
  EXPECT_FALSE(arena.isTriggered());
  EXPECT_FALSE(levels.isTriggered());

  Place(player, {0, 0, 10});
  Frames(3);
  EXPECT_TRUE(levels.isTriggered());
  EXPECT_TRUE(arena.isTriggered()) << "every border counts the first visit";
  EXPECT_EQ(LevelPackLines(), 1);

  // Leaves the level border and enters it a second time; the count has to stay at 1.
  Place(player, {10, 0, 0});
  Frames(3);
  Place(player, {0, 0, 10});
  Frames(3);
  EXPECT_EQ(LevelPackLines(), 1);
}

// The counterpart of the test above: here the survival border gets the first visit, so the level
// border is marked without having been entered and later stays silent.
TEST_F(HubPiecesTest, OtherBordersLogNothingAndOnlyBodiesWithHealthCount) {
  MenuBorderCollider& levels = Border("Levels", {0, 0, 10}, ContainerType::Levels);
  MenuBorderCollider& survival = Border("Survival", {10, 0, 0}, ContainerType::Survival);
  Fighter player = MakeFighter("Player", {0, 0, 0});
  Frames(2);

  // A loose hand alone in the volume: hands have bodies of their own, without health.
  player.followers[0]->SetEnabled(false);
  // With its follower off, the hand is not drawn back to the body and stays where it is put.
  player.hands[0]->transform().SetPosition({10, 0, 0});
  Frames(2);
  // Guards the next check, which would also pass if the hand had left the volume.
  ASSERT_NEAR(player.hands[0]->transform().position().x, 10, 0.1f);
  EXPECT_FALSE(survival.isTriggered());
  player.followers[0]->SetEnabled(true);

  Place(player, {10, 0, 0});
  Frames(3);
  EXPECT_TRUE(survival.isTriggered());
  EXPECT_TRUE(levels.isTriggered());
  Place(player, {0, 0, 10});
  Frames(3);
  EXPECT_EQ(LevelPackLines(), 0) << "the level border was already marked";
}

TEST_F(HubPiecesTest, TheLatchTakesTheBallButNotAFightersBody) {
  auto& latch = Volume("Goal", {0, 0, 10}).AddComponent<HubTrigger>();
  Fighter player = MakeFighter("Player", {0, 0, 0});
  // Hands are bodies without health of their own, so they would latch it as the ball does.
  for (ActorHand* h : player.hands) h->gameObject().SetActive(false);
  Rigidbody& ball = Ball({5, 0, 0});
  Frames(2);

  // Only the body is moved, since the hands are inactive in this test.
  player.rb->transform().SetPosition({0, 0, 10});
  Frames(3);
  EXPECT_FALSE(latch.isTriggered);
  // The fighter leaves before the ball arrives, so only the ball can be what sets the latch, and
  // the two do not collide inside the volume.
  player.rb->transform().SetPosition({0, 0, -10});
  ball.transform().SetPosition({0, 0, 10});
  Frames(3);
  EXPECT_TRUE(latch.isTriggered);
  ball.transform().SetPosition({5, 0, 0});
  Frames(3);
  EXPECT_TRUE(latch.isTriggered) << "a latch stays set";
}

TEST_F(HubPiecesTest, AHandSwungIntoTheBallSparksSlowsTimeAndKnocksItAway) {
  GameObject& fx = world.CreateObject("Fx");
  FxGen::Instance.Set(fx.AddComponent<FxGen>());
  Fighter player = MakeFighter("Player", {0, 0, 0}, 3);
  Rigidbody& ball = Ball({1.6f, 0, 0.3f});  // just clear of the right hand
  Frames(2);
  // Both must hold before the swing: a ball already touching a hand would be moving or have slowed
  // time, and the later checks would prove nothing.
  ASSERT_EQ(Time::timeScale(), 1);
  ASSERT_EQ(ball.velocity(), Vector3::zero());

  // The swing pose sweeps out through the ball, as a turning body carries it.
  GameObject& reach = world.CreateObject("Reach", &player.rb->transform());
  // The target is a child of the body, so its position is an offset from the fighter.
  reach.transform().SetLocalPosition({0.8f, 0, 0.3f});
  player.followers[1]->targetPos = &reach.transform();
  player.followers[1]->clampDistance = 0.7f;
  float slowest = 1;
  for (int i = 0; i < 40; ++i) {
    // The target moves out by 0.1 a frame from 0.8 and stops at 3.0, reached at i = 22; the
    // remaining frames leave time for the ball to travel. The ball's near side is at 1.6 - 0.42 =
    // 1.18.
    reach.transform().SetLocalPosition({std::min(0.8f + 0.1f * i, 3.0f), 0, 0.3f});
    Frames(1);
    // Keeps the lowest scale seen, because time may be back at normal speed before the loop ends.
    slowest = std::min(slowest, Time::timeScale());
  }
  EXPECT_FLOAT_EQ(slowest, 0.2f) << "a ball hit slows time";
  // The ball started at x = 1.6, so it has to be pushed at least 0.4 outward.
  EXPECT_GT(ball.transform().position().x, 2.0f) << "the light ball is knocked away";
  EXPECT_EQ(player.body->health, 3);
}

TEST_F(HubPiecesTest, TheBallButtonLoadsTheBallAndLetsGoWhenDestroyed) {
  Prefs::UseMemory();
  // The click asks for a scene load, so a scene has to be registered and current first; one empty
  // object is enough.
  world.Service<Content>().AddTemplate("scenes/Hub", R"({"objects": [ { "name": "Empty" } ]})");
  world.LoadSceneNow("Hub");
  world.CreateObject("Managers").AddComponent<GameManager>();
  GameHudState::Set(GameHUD::State::HUB);
  auto& go = world.CreateObject("Ball");
  auto& button = go.AddComponent<ui::Button>();
  go.AddComponent<BallButton>();
  Frames(1);

  button.OnPointerClick({});
  // The state and the pending load are checked before a frame runs, so the click itself must have
  // caused both.
  EXPECT_EQ(GameHudState::Get(), GameHUD::State::None);
  EXPECT_TRUE(world.sceneLoadPending());
  Frames(1);

  auto& again = world.CreateObject("Ball");
  auto& other = again.AddComponent<ui::Button>();
  auto& selector = again.AddComponent<BallButton>();
  Frames(1);
  // Destroys the component alone; its object and the button on it live on and can still be
  // clicked.
  world.Destroy(selector);
  Frames(1);
  // Back to HUB, the state in which the first click had an effect. A handler left on the button
  // would turn it to None again.
  GameHudState::Set(GameHUD::State::HUB);
  other.OnPointerClick({});  // a button outliving its component (a test's doing) calls nothing
  EXPECT_EQ(GameHudState::Get(), GameHUD::State::HUB);
  // The state is reached without any object, so the test does not leave it at HUB when it ends.
  GameHudState::Set(GameHUD::State::TimeLevel);
}

}  // namespace
}  // namespace klonkaro
