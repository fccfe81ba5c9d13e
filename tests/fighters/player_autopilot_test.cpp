/*
 * Tests the autopilot that plays for the player. Two tests run it through frames and check the
 * axes it writes and the movement that follows. The others call Approach and Avoid directly with
 * two bodies, and read the direction returned on the ground, where y stands for world z. Approach
 * remembers things between calls, so the order of calls matters in those tests.
 */
#include "fighters/player_autopilot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fighter_fixture.h"
#include "fighters/follower.h"
#include "input/input_item.h"
#include "platform/app/autopilot.h"
#include "platform/input/input.h"
#include "platform/input/input_service.h"

namespace klonkaro {
namespace {

class PlayerAutopilotTest : public FighterTest {
 protected:
  // The player must read the input axes, because that is how the autopilot steers it.
  PlayerAutopilotTest() {
    player.root->AddComponent<TargetablePlayer>();
    player.controller->useOuterInput = false;
  }
  // The installed autopilot is global, so it is removed while the fighters and the world still
  // exist.
  ~PlayerAutopilotTest() override { Autopilot::Install(nullptr); }

  Fighter player = MakeFighter("Player", {0, 0, 0}, 5, 0);
  Fighter near = MakeFighter("Near", {0, 0, 3}, 3, 1);
  Fighter far = MakeFighter("Far", {-6, 0, 0}, 3, 1);
  Fighter mate = MakeFighter("Mate", {0, 0, -2.5f}, 3, 0);  // nearer, but an ally
};

TEST_F(PlayerAutopilotTest, SteersTowardTheNearestLivingOpponentThroughTheKeyboardAxes) {
  PlayerAutopilot::Install();
  ASSERT_TRUE(Autopilot::Switch(true));
  Frames(2);
  EXPECT_NEAR(Input::GetAxis("WSAD_H"), 0, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("WSAD_V"), 1, 1e-5f);
  EXPECT_GT(player.rb->velocity().z, 0) << "the player walks toward it";

  near.body->Damage(3);
  // The near fighter is down, so the far one at (-6, 0, 0) is next. The player has walked a little
  // by now, hence the wider tolerance.
  Frames(1);
  EXPECT_NEAR(Input::GetAxis("WSAD_H"), -1, 1e-3f) << "a knocked-out fighter is no target";

  far.body->Damage(3);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("WSAD_H"), 0);
  EXPECT_EQ(Input::GetAxis("WSAD_V"), 0);

  // Switched off first, since a running autopilot would write the axis again and hide the
  // override.
  Autopilot::Switch(false);
  world.Service<InputService>().axes().SetOverride("WSAD_H", 0.5f);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("WSAD_H"), 0.5f) << "off, it leaves the axes alone";
}

TEST_F(PlayerAutopilotTest, UsesTheAxesOfThePlayersInputRecord) {
  auto& moving = world.CreateObject("Moving").AddComponent<InputItem>();
  moving.horizontalAxisKey = "P1_H";
  moving.verticalAxisKey = "P1_V";
  PlayerInput record;
  record.moving = &moving;
  player.controller->playerInput = record;
  auto& pilot = world.Service<PlayerAutopilot>();
  pilot.SetOn(true);
  Frames(2);
  EXPECT_NEAR(moving.direction.y, 1, 1e-5f);
  EXPECT_GT(player.rb->velocity().z, 0);
  // Turning it off must also let go of the axis, or the player would keep walking with nobody
  // steering.
  pilot.SetOn(false);
  Frames(1);
  EXPECT_EQ(Input::GetAxisRaw("P1_V"), 0);
}

// Facing a fighter whose fists reach as far means walking into them: the autopilot circles to
// its flank, and strikes straight at one turned away or out-reached.
TEST_F(PlayerAutopilotTest, CirclesAFighterFacingItAndStrikesFromTheFlankOrWithLongerArms) {
  auto& pilot = world.Service<PlayerAutopilot>();
  const Vector2 toNear{0, 1};
  near.root->transform().SetRotation(Quaternion::Euler(0, 180, 0));  // facing the player
  Vector2 facing = pilot.Approach(*player.body, *near.body, 0.02f);
  EXPECT_LT(Vector2::Dot(facing, toNear), 0.9f) << "not straight into its fists";
  EXPECT_GT(std::abs(facing.x), 0.5f) << "round it";
  // Together the three checks ask for a slanted path: some way forward, but well to one side.
  EXPECT_GT(Vector2::Dot(facing, toNear), 0) << "closing on the ring round it";

  near.root->transform().SetRotation(Quaternion::identity());  // its back to the player
  Vector2 behind = pilot.Approach(*player.body, *near.body, 0.02f);
  EXPECT_NEAR(behind.x, 0, 1e-4f);
  EXPECT_NEAR(behind.y, 1, 1e-4f);

  near.root->transform().SetRotation(Quaternion::Euler(0, 180, 0));
  for (Follower* f : player.followers) {
    Vector3 p = f->poses[0]->localPosition();
    // Moves the player's swing poses from about 0.85 to about 1.26 units from the body, sqrt(0.4²
    // + 1.2²), while the opponent's stay at 0.85.
    f->poses[0]->SetLocalPosition({p.x * 0.5f, 0, 1.2f});
  }
  Vector2 outreached = pilot.Approach(*player.body, *near.body, 0.02f);
  EXPECT_NEAR(outreached.y, 1, 1e-4f) << "longer arms land first";
}

TEST_F(PlayerAutopilotTest, StepsBackAfterALandedPunchAndKeepsOffOtherFists) {
  auto& pilot = world.Service<PlayerAutopilot>();
  near.root->transform().SetPosition({0, 0, 1.2f});
  // This first call lets the autopilot see the opponent's health, so the next one can notice the
  // drop and take it for a landed punch.
  pilot.Approach(*player.body, *near.body, 0.02f);
  near.body->Damage(1);
  Vector2 after = pilot.Approach(*player.body, *near.body, 0.02f);
  EXPECT_NEAR(after.y, -1, 1e-4f) << "back out of the answer";
  // The time passed in is what counts: 40 calls of 0.02 s make 0.8 s, enough for the retreat to
  // end though the world has not ticked.
  for (int i = 0; i < 40; ++i) pilot.Approach(*player.body, *near.body, 0.02f);
  EXPECT_GT(pilot.Approach(*player.body, *near.body, 0.02f).y, 0) << "and in again";

  // The second body is the present target, which Avoid leaves out even at 1.2 units; otherwise the
  // push would not be zero here.
  EXPECT_EQ(pilot.Avoid(*player.body, *near.body).sqrMagnitude(), 0)
      << "the other opponent is out of reach, the ally is no danger";
  far.root->transform().SetPosition({-1.5f, 0, 0});
  Vector2 push = pilot.Avoid(*player.body, *near.body);
  EXPECT_GT(push.x, 0) << "away from the fighter at its left";
  EXPECT_NEAR(push.y, 0, 1e-4f);
}

// The fists Avoid keeps clear of are read from frame to frame as the world changes: hidden, moved
// to another fighter, added or destroyed.
TEST_F(PlayerAutopilotTest, KeepsOffTheFistsAnOpponentHasNow) {
  auto& pilot = world.Service<PlayerAutopilot>();
  // Beyond the body's own reach with a margin, within its fists' swing.
  far.root->transform().SetPosition({-2.3f, 0, 0});
  // Asks afresh at each use, so a list of fists kept from an earlier call would show up as a wrong
  // answer.
  auto pushed = [&] { return pilot.Avoid(*player.body, *near.body).x > 0; };
  ASSERT_TRUE(pushed());

  for (Follower* f : far.followers) f->gameObject().SetActive(false);
  EXPECT_FALSE(pushed()) << "hidden fists";
  for (Follower* f : far.followers) f->gameObject().SetActive(true);
  EXPECT_TRUE(pushed());

  for (Follower* f : far.followers) f->transform().SetParent(&mate.root->transform());
  EXPECT_FALSE(pushed()) << "its fists now belong to an ally";

  GameObject& pole = world.CreateObject("Pole", &far.body->transform());
  // Two units from the body, against about 0.85 for the usual swing pose, so this one arm is
  // enough to reach the player again.
  pole.transform().SetLocalPosition({0, 0, 2});
  GameObject& arm = world.CreateObject("Arm", &far.root->transform());
  arm.AddComponent<Follower>().poses = {&pole.transform()};
  EXPECT_TRUE(pushed()) << "a new long arm";

  world.Destroy(arm);
  // Carries out the destruction now, without running a frame that would also move the fighters.
  world.FlushDestroyed();
  EXPECT_FALSE(pushed()) << "the arm is gone";
}

}  // namespace
}  // namespace klonkaro
