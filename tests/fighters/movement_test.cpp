/*
 * Tests how fighters and their parts move: the controller that turns input into velocity, the
 * followers that carry the hands, the legs, and the camera rig. Tests of the controller write axis
 * and key values into the input service, run fixed steps, then read inputHV and the body's
 * velocity. The others build just the component they need and check its position after one or more
 * ticks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fighter_fixture.h"
#include "fighters/actor_leg.h"
#include "fighters/legs_controller.h"
#include "input/input_item.h"
#include "input/sticks_fixture.h"
#include "platform/input/input_service.h"
#include "platform/services/os/sdl_operating_system.h"
#include "presentation/camera_border.h"
#include "presentation/camera_follower.h"

namespace klonkaro {
namespace {

class ActorControllerTest : public FighterTest {
 protected:
  // Each axis named here is overridden with zero, so a test starts from no input and sets only
  // what it needs. The fighter is then switched from outside steering to reading these axes.
  ActorControllerTest() {
    for (const char* axis : {"WSAD_H", "WSAD_V", "Arrows_H", "Arrows_V", "Gamepad_Left_H", "Gamepad_Left_V",
                             "Gamepad_Right_H", "Gamepad_Right_V"})
      Axis(axis, 0);
    f.controller->useOuterInput = false;
    f.controller->speed = 3;
  }
  // Ticks by the fixed step rather than a frame time, so that the expected values can be worked
  // out per physics step. The timer test below counts 30 steps as half a second.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world.Tick(world.time().fixedDeltaTime);
  }
  void Axis(const char* name, float value) { input.axes().SetOverride(name, value); }
  void Key(KeyCode key, bool down) { input.keyboard().SetKey(key, down); }
  Vector3 Velocity() const { return f.rb->velocity(); }

  InputService& input = world.Service<InputService>();
  Fighter f = MakeFighter("Player", {0, 0, 0});
};

// Input (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8); at speed 3 the target velocity is (1.8,
// 2.4). The first step from rest covers a fifteenth of it, (0.12, 0.16).
TEST_F(ActorControllerTest, AnyInputIsNormalisedToFullSpeedClosedAFifteenthPerStep) {
  Axis("WSAD_H", 0.3f);
  Axis("WSAD_V", 0.4f);
  Step();
  EXPECT_NEAR(f.controller->inputHV.x, 0.6f, 1e-5f);
  EXPECT_NEAR(f.controller->inputHV.y, 0.8f, 1e-5f);
  EXPECT_NEAR(Velocity().x, 1.8f / 15, 1e-4f);
  EXPECT_NEAR(Velocity().z, 2.4f / 15, 1e-4f);
  // After 300 steps the gap left is (14/15)^300 of the start, far below the tolerance.
  Step(300);
  EXPECT_NEAR(Velocity().x, 1.8f, 1e-3f);
  EXPECT_NEAR(Velocity().z, 2.4f, 1e-3f);

  Key(KeyCode::LeftShift, true);
  // Shift halves the strength after normalising, so the body slows from full speed to (0.9, 1.2).
  Step(300);
  EXPECT_FLOAT_EQ(f.controller->inputStrength, 0.5f);
  EXPECT_NEAR(Velocity().x, 0.9f, 1e-3f);
  EXPECT_NEAR(Velocity().z, 1.2f, 1e-3f);
}

TEST_F(ActorControllerTest, BodyTurnsTowardTravelUnlessSpaceHoldsTheFacing) {
  f.controller->rotationSpeed = 10;
  Axis("Arrows_H", 1);
  Key(KeyCode::Space, true);
  // Long enough for the body to be clearly moving to the right, so the unchanged rotation is due
  // to Space and not to a lack of travel.
  Step(30);
  EXPECT_GT(Velocity().x, 1);
  EXPECT_NEAR(Quaternion::Angle(f.rb->transform().rotation(), Quaternion::identity()), 0, 1e-3f);
  Key(KeyCode::Space, false);
  Step(60);
  Vector3 facing = f.rb->transform().forward();
  EXPECT_NEAR(facing.x, 1, 1e-2f);
}

TEST_F(ActorControllerTest, FirstMoveStartsTheLevelTimer) {
  Step(10);
  EXPECT_FALSE(f.controller->activated());
  EXPECT_EQ(TimeManager::current->GetTimer(), 0);
  Axis("WSAD_V", 1);
  Step();
  EXPECT_TRUE(f.controller->activated());
  Step(30);
  // The tolerance leaves room for the step that started the timer: 31 steps would be about 0.517
  // s.
  EXPECT_NEAR(TimeManager::current->GetTimer(), 0.5f, 0.02f);
}

TEST_F(ActorControllerTest, HotseatSplitsTheKeyboardByIndex) {
  Axis("Arrows_H", 1);
  Axis("WSAD_H", -1);
  f.controller->isKeyboardHotseat = true;
  struct Case {
    int index;
    float x;
  };
  // Index 0 reads the arrows, index 1 reads WSAD, and index 2 has no half of the keyboard and gets
  // zero. The two axes hold opposite values, so a mix-up would show in the sign.
  for (Case c : {Case{0, 1}, Case{1, -1}, Case{2, 0}}) {
    f.controller->inputIndex = c.index;
    Step();
    EXPECT_EQ(f.controller->inputHV.x, c.x) << "index " << c.index;
  }
}

// The turn is from +x to +y: a push to the right, (1, 0), comes out as (0, 1).
TEST_F(ActorControllerTest, PortraitPlayTurnsTheInputAQuarterTurn) {
  CameraBorder::isRotated = true;
  Axis("Arrows_H", 1);
  Step();
  EXPECT_NEAR(f.controller->inputHV.x, 0, 1e-6f);
  EXPECT_NEAR(f.controller->inputHV.y, 1, 1e-6f);
}

TEST_F(ActorControllerTest, PlayerInputRecordReplacesTheKeyboard) {
  Axis("Arrows_H", 1);
  auto& moving = world.CreateObject("Moving").AddComponent<InputItem>();
  auto& pad = world.CreateObject("Pad").AddComponent<InputItem>();
  moving.horizontalAxisKey = "KH";
  moving.verticalAxisKey = "KV";
  Axis("KH", 0);
  Axis("KV", -1);
  PlayerInput record;
  record.moving = &moving;
  record.movingGamepad = &pad;
  f.controller->playerInput = record;
  // Two steps, so the result does not depend on whether the input item or the controller runs
  // first within a tick.
  Step();
  Step();
  EXPECT_NEAR(f.controller->inputHV.x, 0, 1e-6f);
  EXPECT_NEAR(f.controller->inputHV.y, -1, 1e-6f);
}

// Installs a platform that reports a phone while it lives.
struct OnAPhone {
  // SetCurrent returns the platform it replaces, which is kept so the destructor can put it back.
  OnAPhone() {
    os.PlayAsPhone();
    before = OperatingSystem::SetCurrent(&os);
  }
  // Runs before os is destroyed, so the current platform does not point at a dead object, and also
  // when a failed ASSERT leaves the test early.
  ~OnAPhone() { OperatingSystem::SetCurrent(before); }
  SdlOperatingSystem os{nullptr};
  OperatingSystem* before = nullptr;
};

TEST_F(ActorControllerTest, OnAPhoneThePlayerSteersWithTheStickOfItsIndexAndEnemiesTakeNone) {
  OnAPhone phone;
  testing::Sticks sticks = testing::MakeSticks(world, 2);
  f.controller->inputIndex = 1;
  Fighter enemy = MakeFighter("Enemy", {5, 0, 0});  // steered from outside
  // Gives the controller a few steps to find its stick. The enemy keeps the outside steering set
  // by the fixture and so must end up with none.
  Step(4);
  ASSERT_EQ(f.controller->joystick(), sticks.panels[1]->joystick.get());
  EXPECT_TRUE(sticks.panels[1]->gameObject().activeSelf());
  EXPECT_FALSE(sticks.panels[0]->gameObject().activeSelf());
  EXPECT_EQ(enemy.controller->joystick(), nullptr);

  // Panel 1 alone fills the strip along the bottom: its stick's centre is at (400, 500).
  auto& events = world.Service<ui::EventSystem>();
  events.PointerDown(7, {400, 520});
  // The drag ends 120 above the stick's centre, since screen y grows downward, which counts as
  // full up, (0, 1). With the key's -0.5 added the sum is (-0.5, 1), of length sqrt(1.25), and
  // normalising gives about (-0.45, 0.89).
  events.PointerMove(7, {400, 380});
  Axis("Arrows_H", -0.5f);  // the keys add to the stick
  Step();
  EXPECT_NEAR(f.controller->inputHV.x, -0.5f / std::sqrt(1.25f), 1e-4f);
  EXPECT_NEAR(f.controller->inputHV.y, 1 / std::sqrt(1.25f), 1e-4f);
  events.PointerUp(7, {400, 380});
  // With the finger lifted the key is alone, and its -0.5 is normalised to -1.
  Step();
  EXPECT_NEAR(f.controller->inputHV.x, -1, 1e-5f);
}

TEST_F(ActorControllerTest, OffAPhoneNoStickIsTaken) {
  testing::Sticks sticks = testing::MakeSticks(world, 1);
  Step(4);
  EXPECT_EQ(f.controller->joystick(), nullptr);
  EXPECT_FALSE(sticks.panels[0]->gameObject().activeSelf());
}

TEST_F(ActorControllerTest, KnockedOutFighterCoastsToAStopAndFreezesWhenAsked) {
  Axis("WSAD_H", 1);
  Step(60);
  f.body->Damage(3);
  f.controller->kinematicOnStop = true;
  // The key is still held, so the zero input comes from the knock-out. The body keeps its speed
  // for now, and turning it kinematic at once would cut the slide short.
  Step();
  EXPECT_EQ(f.controller->inputHV, (Vector2{0, 0}));
  EXPECT_FALSE(f.rb->isKinematic()) << "still sliding";
  Step(200);
  EXPECT_TRUE(f.rb->isKinematic());
  EXPECT_LE(Velocity().magnitude(), 0.01f);
}

TEST_F(FighterTest, FollowerClampIsScaledByTheFightersScale) {
  GameObject& root = world.CreateObject("Big");
  root.transform().SetLocalScale({2, 2, 2});
  root.AddComponent<ActorController>();
  GameObject& pose = world.CreateObject("Pose");
  GameObject& hand = world.CreateObject("Hand", &root.transform());
  hand.SetActive(false);  // content sets the fields before the follower awakes
  hand.transform().SetPosition({10, 0, 0});
  auto& rb = hand.AddComponent<Rigidbody>();
  auto& follower = hand.AddComponent<Follower>();
  follower.body = &rb;
  follower.clampDistance = 1;
  follower.useClampDistance = true;
  follower.poses = {&pose.transform()};
  follower.SetTargetPos(0);
  // There is one pose, so index 3 is out of range and must leave the target at pose 0.
  follower.SetTargetPos(3);  // ignored
  hand.SetActive(true);
  EXPECT_FLOAT_EQ(follower.clampDistance, 2);
  // One step pulls the hand from 10 to the edge of its reach: clamp distance 1 times the root's
  // scale 2. The lower bound of 1.9 shows that it was held at the edge and not moved onto the
  // pose.
  world.Tick(world.time().fixedDeltaTime);
  float d = hand.transform().position().magnitude();
  EXPECT_LE(d, 2.0f + 1e-4f);
  EXPECT_GT(d, 1.9f);
  EXPECT_LT(rb.velocity().x, 0) << "heading back to the pose";
}

TEST_F(FighterTest, LegsStepOneAtATimeInTurn) {
  auto& legs = world.CreateObject("Legs").AddComponent<LegsController>();
  std::vector<ActorLeg*> list;
  for (int i = 0; i < 3; ++i) {
    list.push_back(&world.CreateObject("Leg").AddComponent<ActorLeg>());
    legs.legs.emplace_back(list.back());
  }
  std::vector<int> order;
  for (int frame = 0; frame < 60; ++frame) {
    world.Tick(1.0 / 60);
    // Records the index only when it changes, so the list holds the turns and not the frames.
    if (order.empty() || order.back() != legs.activeIndex()) order.push_back(legs.activeIndex());
    int stepping = 0;
    for (ActorLeg* leg : list) stepping += leg->updateTarget ? 1 : 0;
    ASSERT_EQ(stepping, 1);
    ASSERT_TRUE(list[static_cast<size_t>(legs.activeIndex())]->updateTarget);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(FighterTest, PlantedFootStaysWithinReachOfItsAnchor) {
  GameObject& anchor = world.CreateObject("Anchor");
  GameObject& foot = world.CreateObject("Foot");
  auto& leg = world.CreateObject("Leg").AddComponent<ActorLeg>();
  leg.leg = &foot.transform();
  leg.targetPos = &anchor.transform();
  leg.maxDistance = 0.5f;
  // Large enough to close the whole gap in one step, so the positions below are exact and not part
  // of the way there.
  leg.smooth = 60;
  leg.rotationSpeed = 10;
  world.Tick(world.time().fixedDeltaTime);
  anchor.transform().SetPosition({3, 0, 0});
  // The foot was planted at 0 and the anchor is now at 3, so a reach of 0.5 drags the foot to 3 -
  // 0.5 = 2.5.
  world.Tick(world.time().fixedDeltaTime);
  EXPECT_NEAR(foot.transform().position().x, 2.5f, 1e-4f) << "planted at the origin, pulled to reach";
  leg.updateTarget = true;
  world.Tick(world.time().fixedDeltaTime);
  EXPECT_NEAR(foot.transform().position().x, 3, 1e-4f) << "a stepping foot lands at its anchor";
}

TEST_F(FighterTest, CameraRigTrailsTheBodyOnTheGround) {
  Fighter f = MakeFighter("Player", {4, 0, 2});
  GameObject& rig = world.CreateObject("Rig");
  rig.transform().SetPosition({0, 10, 0});
  auto& follower = rig.AddComponent<CameraFollower>();
  follower.body = f.rb;
  follower.smooth = 6;  // a tenth per step
  // A tenth of the way from (0, 0) to (4, 2) on the ground is (0.4, 0.2); the rig's height of 10
  // is left alone.
  world.Tick(world.time().fixedDeltaTime);
  Vector3 p = rig.transform().position();
  EXPECT_NEAR(p.x, 0.4f, 1e-4f);
  EXPECT_NEAR(p.z, 0.2f, 1e-4f);
  EXPECT_EQ(p.y, 10);
}

}  // namespace
}  // namespace klonkaro
