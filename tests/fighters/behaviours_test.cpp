/*
 * Checks the small behaviours that drive an enemy: turning to the player, aiming when the player
 * comes near, and walking up to it. They find the player through the static
 * TargetablePlayer::Current, so the fixture makes a player as well as an enemy, and tests move the
 * player about to trigger a response. Time goes forward in fixed steps, which keeps distances and
 * angles repeatable. The last two tests cover plain position helpers that need no fighter.
 */
#include <gtest/gtest.h>

#include "fighter_fixture.h"
#include "fighters/actor_looker.h"
#include "fighters/follow_target_pos.h"
#include "fighters/looker_on_trig.h"
#include "fighters/max_distance.h"
#include "fighters/mover_on_target.h"

namespace klonkaro {
namespace {

class BehavioursTest : public FighterTest {
 protected:
  // Both fighters are declared further down, but members are built before this body runs, so they
  // can be used here.
  BehavioursTest() {
    player.root->AddComponent<TargetablePlayer>();
    enemy.controller->speed = 2;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world.Tick(world.time().fixedDeltaTime);
  }
  void PlacePlayer(Vector3 p) {
    player.rb->SetPosition(p);
    // Drops leftover speed, so the player does not drift from the spot in the steps that follow.
    player.rb->SetVelocity({});
  }
  // The angle about the up axis: 0 looks along +z, 90 along +x and -90 along -x.
  float Facing(Transform& t) const {
    return Vector3::SignedAngle(Vector3::forward(), t.forward(), Vector3::up());
  }

  Fighter player = MakeFighter("Player", {0, 0, 10}, 5, 0);
  Fighter enemy = MakeFighter("Enemy", {0, 0, 0}, 3, 1);
};

TEST_F(BehavioursTest, LookerWaitsAnIntervalThenTurnsTowardThePlayerUntilKnockedOut) {
  auto& looker = enemy.root->AddComponent<ActorLooker>();
  looker.actorBody = enemy.body;
  looker.interval = 1;
  looker.lookOnStart = true;
  PlacePlayer({10, 0, 0});
  // One step short of the 1 s interval, so even with lookOnStart the enemy has not begun to turn.
  Step(59);
  EXPECT_NEAR(Facing(enemy.body->transform()), 0, 1e-3f);
  Step(60);
  EXPECT_NEAR(Facing(enemy.body->transform()), 90, 1);
  PlacePlayer({-10, 0, 0});
  enemy.body->Damage(3);
  EXPECT_FALSE(looker.enabled());
  // The player now stands on the opposite side, so a looker still at work would turn away from 90.
  Step(120);
  EXPECT_NEAR(Facing(enemy.body->transform()), 90, 1);
}

TEST_F(BehavioursTest, LookerOnTriggerAimsPastThePlayerOnItsSideEachTimeItComesClose) {
  auto& looker = enemy.root->AddComponent<ActorLooker>();
  looker.actorBody = enemy.body;
  auto& trig = enemy.root->AddComponent<LookerOnTrig>();
  trig.looker = &looker;
  trig.trigDistance = 3;
  Step();
  auto aimAfterEntering = [&](float degrees) {
    Vector3 dir = Quaternion::AngleAxis(degrees, Vector3::up()) * Vector3::forward();
    // At distance 2 the player is inside the trigger distance of 3.
    PlacePlayer(dir * 2);
    Step();
    EXPECT_TRUE(trig.triged());
    // Reads the rotation aimed for, not the facing, since the turn itself takes time.
    Vector3 aim = looker.targetRotation() * Vector3::forward();
    float a = Vector3::SignedAngle(Vector3::forward(), aim, Vector3::up());
    // Moving out to 10 releases the trigger, so the next entry can set a new aim.
    PlacePlayer({0, 0, 10});
    Step();
    EXPECT_FALSE(trig.triged());
    return a;
  };
  // The aim goes 45 degrees further on the player's side: 30 + 45 = 75, and on the left -30 - 45 =
  // -75.
  EXPECT_NEAR(aimAfterEntering(30), 75, 0.5f);
  EXPECT_NEAR(aimAfterEntering(-30), -75, 0.5f);
}

TEST_F(BehavioursTest, MoverWalksFromFourUnitsAndStopsWithinTwo) {
  auto& mover = enemy.root->AddComponent<MoverOnTarget>();
  mover.actorController = enemy.controller;
  // At 3 units the player is too near to start a walk, which takes 4, though still beyond the
  // stopping distance of 2. The gap between the two keeps the mover from flickering between
  // walking and standing.
  PlacePlayer({0, 0, 3});
  Step(60);
  EXPECT_FALSE(mover.isMoving());
  EXPECT_NEAR(enemy.body->transform().position().z, 0, 1e-3f);
  PlacePlayer({0, 0, 4});
  Step();
  EXPECT_TRUE(mover.isMoving());
  EXPECT_EQ(enemy.controller->inputHV, (Vector2{0, 1}));
  Step(40);
  EXPECT_TRUE(mover.isMoving()) << "between 2 and 4 it keeps walking";
  // The limit of 300 steps ends the loop even if the mover does not stop; the check below then
  // fails.
  for (int i = 0; i < 300 && mover.isMoving(); ++i) Step();
  EXPECT_FALSE(mover.isMoving());
  float d = Vector3::Distance(enemy.body->transform().position(), player.body->transform().position());
  EXPECT_LE(d, 2.0f);
  // It has to stop soon after passing 2, with less than 0.2 units of overshoot.
  EXPECT_GT(d, 1.8f);
  EXPECT_EQ(enemy.controller->inputHV, (Vector2{0, 0}));
}

TEST_F(BehavioursTest, WithoutATargetNothingMoves) {
  // The fixture has already made its player the target, so that has to be cleared before the lone
  // fighter runs.
  TargetablePlayer::Current = nullptr;
  Fighter lone = MakeFighter("Lone", {5, 0, 5});
  auto& mover = lone.root->AddComponent<MoverOnTarget>();
  mover.actorController = lone.controller;
  auto& looker = lone.root->AddComponent<ActorLooker>();
  looker.actorBody = lone.body;
  looker.lookOnStart = true;
  looker.interval = 0.1f;
  Step(60);
  EXPECT_FALSE(mover.isMoving());
  EXPECT_EQ(lone.body->transform().position(), (Vector3{5, 0, 5}));
  EXPECT_NEAR(Facing(lone.body->transform()), 0, 1e-3f);
}

TEST_F(FighterTest, MaxDistanceKeepsTheTargetInsideItsRadius) {
  GameObject& ball = world.CreateObject("Ball");
  ball.transform().SetPosition({12, 0, 16});
  auto& keep = world.CreateObject("Keep").AddComponent<MaxDistance>();
  keep.target = &ball.transform();
  world.Tick(world.time().fixedDeltaTime);
  Vector3 p = ball.transform().position();
  // The ball starts 20 from the centre, as 12, 16 and 20 make a right triangle. It is pulled
  // straight in to 10, which halves both parts to 6 and 8.
  EXPECT_NEAR(p.x, 6, 1e-4f);
  EXPECT_NEAR(p.z, 8, 1e-4f);
}

TEST_F(FighterTest, FollowTargetPosGluesWithItsOffset) {
  GameObject& target = world.CreateObject("Target");
  target.transform().SetPosition({1, 0, 2});
  GameObject& shadow = world.CreateObject("Shadow");
  // The object is off while the component is set up, so the target and offset are in place before
  // it first becomes active.
  shadow.SetActive(false);
  auto& follow = shadow.AddComponent<FollowTargetPos>();
  follow.target = &target.transform();
  follow.offset = {0, -1, 0.5f};
  shadow.SetActive(true);
  // The shadow is in place with no tick in between: 0 - 1 = -1 in height and 2 + 0.5 = 2.5 in
  // depth.
  EXPECT_EQ(shadow.transform().position(), (Vector3{1, -1, 2.5f}));
  target.transform().SetPosition({3, 0, 0});
  world.Tick(1.0 / 60);
  EXPECT_EQ(shadow.transform().position(), (Vector3{3, -1, 0.5f}));
}

}  // namespace
}  // namespace klonkaro
