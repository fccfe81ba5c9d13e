/*
 * Checks how a rigid body turns forces, constraints, drag and scripted moves into motion, and how
 * it enters and leaves the physics world. Data flows both ways: a step first takes over moves made
 * on the transform, then writes the simulated pose back to it. Most tests start from a body
 * without gravity or drag, so that expected values follow from simple arithmetic over a known
 * number of steps. Others cover refused values, sleeping, and which body owns a collider as bodies
 * come and go.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics_fixture.h"
#include "platform/core/log.h"
#include "platform/engine/reflect.h"

namespace klonkaro {
namespace {

// Must equal the world's fixed step, because the expected speeds and distances are worked out from
// it.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class RigidbodyTest : public PhysicsTest {
 protected:
  // A ball floating in empty space: no gravity, no drag.
  Rigidbody& Floating(Vector3 position = {}, float mass = 1) {
    // The object's name matters: a test below looks for "Rigidbody Ball" in the logged error.
    auto& body = *Ball("Ball", position, 0.5f).GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetDrag(0);
    body.SetAngularDrag(0);
    body.SetMass(mass);
    return body;
  }
};

struct ForceCase {
  ForceMode mode;
  float expectedVelocity;  // for 4 units along x on a body of mass 2
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

// The force is applied once and then one step is taken, so continuous modes act for exactly one
// step, while the instant ones take full effect.
TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
  Rigidbody& body = Floating({}, 2);
  body.AddForce({4, 0, 0}, GetParam().mode);
  Step();
  EXPECT_NEAR(body.velocity().x, GetParam().expectedVelocity, 1e-5f);
  EXPECT_NEAR(body.velocity().y, 0, 1e-6f);
  // The step moved the object by the new velocity.
  EXPECT_NEAR(body.transform().position().x, GetParam().expectedVelocity * kDt, 1e-5f);
}

// Force gives 4 / 2 / 60, about 0.033, and Acceleration 4 / 60, about 0.067. Mass 2 tells the
// modes that divide by mass from those that do not.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Impulse, 2.0f},  // impulse / mass
                                           ForceCase{ForceMode::VelocityChange, 4.0f},
                                           ForceCase{ForceMode::Force, 4.0f / 2 * kDt},
                                           ForceCase{ForceMode::Acceleration, 4.0f * kDt}));

TEST_F(RigidbodyTest, ImpulseActsAtOnceAndDividesByMass) {
  Rigidbody& body = Floating({}, 4);
  body.AddForce({0, 0, 8}, ForceMode::Impulse);
  // Read without a step in between: 8 / 4 = 2 is already the velocity.
  EXPECT_NEAR(body.velocity().z, 2.0f, 1e-6f);
}

TEST_F(RigidbodyTest, FrozenAxisStaysUnderImpulsesUntilFreed) {
  Rigidbody& body = Floating({1, 2, 3});
  body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  body.AddForce({3, 5, -2}, ForceMode::Impulse);
  body.SetAngularVelocity({1, 1, 1});
  // Ten steps are 1/6 s, so x goes from 1 to 1.5 and z from 3 to about 2.67. The frozen y is
  // compared exactly, since even a small drift would mean that the impulse got through.
  Step(10);
  const Vector3 p = body.transform().position();
  EXPECT_EQ(p.y, 2.0f);
  EXPECT_GT(p.x, 1.2f);
  EXPECT_LT(p.z, 2.8f);
  EXPECT_EQ(body.velocity().y, 0.0f);
  EXPECT_EQ(body.angularVelocity(), Vector3::zero());
  EXPECT_EQ(body.transform().rotation(), Quaternion::identity());

  // The new set replaces the old one rather than adding to it. With y free, an impulse of 5 on
  // mass 1 lifts the body by about 0.83 in ten steps.
  body.SetConstraints(RigidbodyConstraints::FreezeRotation);  // y free again
  body.AddForce({0, 5, 0}, ForceMode::Impulse);
  Step(10);
  EXPECT_GT(body.transform().position().y, 2.5f);
}

TEST_F(RigidbodyTest, FullyFrozenBodyDoesNotMoveWhenHit) {
  Rigidbody& pinned = Floating({0, 0, 0});
  pinned.SetConstraints(RigidbodyConstraints::FreezeAll);
  // The height of 0.2 makes the hit off-centre, so it would turn the pinned body as well as move
  // it if the constraints did not hold.
  auto& ball = *Ball("Hitter", {-2, 0.2f, 0}, 0.5f).GetComponent<Rigidbody>();
  ball.SetUseGravity(false);
  ball.SetVelocity({10, 0, 0});
  Step(30);
  EXPECT_EQ(pinned.transform().position(), Vector3::zero());
  EXPECT_EQ(pinned.transform().rotation(), Quaternion::identity());
  EXPECT_EQ(pinned.velocity(), Vector3::zero());
  EXPECT_LT(ball.velocity().x, 1.0f) << "the hitter was stopped";
  EXPECT_LT(ball.transform().position().x, 0.0f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresImpulsesButPushes) {
  Rigidbody& mover = Floating({0, 0, 0});
  mover.SetKinematic(true);
  // Neither the impulse nor the set velocity may move a kinematic body; only its transform does.
  mover.AddForce({100, 0, 0}, ForceMode::Impulse);
  mover.SetVelocity({5, 0, 0});
  Step();
  EXPECT_EQ(mover.velocity(), Vector3::zero());
  EXPECT_EQ(mover.transform().position(), Vector3::zero());

  auto& pushed = *Ball("Pushed", {1.2f, 0, 0}, 0.5f).GetComponent<Rigidbody>();
  pushed.SetUseGravity(false);
  // The surfaces meet when the mover reaches 0.2, at the fourth move. It ends at 1.0, which forces
  // the pushed ball's centre to about 2, clear of the 1.5 checked below. Its speed is worked out
  // from the moves: 0.05 per 1/60 s is 3.
  for (int i = 1; i <= 20; ++i) {
    mover.transform().SetPosition({0.05f * i, 0, 0});  // scripted motion, 3 m/s
    Step();
  }
  EXPECT_NEAR(mover.velocity().x, 3.0f, 1e-3f) << "a kinematic body reports its motion";
  EXPECT_GT(pushed.transform().position().x, 1.5f);
  EXPECT_GT(pushed.velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, SwitchingKinematicKeepsThePose) {
  auto& body = *Ball("Ball", {0, 10, 0}, 0.5f).GetComponent<Rigidbody>();
  Step(10);
  const Vector3 held = body.transform().position();
  ASSERT_LT(held.y, 10.0f);
  body.SetKinematic(true);
  Step(10);
  EXPECT_EQ(body.transform().position(), held);
  EXPECT_EQ(body.position(), held);
  // The speed from the earlier fall must not come back. From rest, one step drops the ball by 9.81
  // / 3600, about 0.003; with the old speed of about 1.6 it would drop some 0.03 and fail the
  // limit of 0.01.
  body.SetKinematic(false);
  EXPECT_EQ(body.velocity(), Vector3::zero());
  Step();
  EXPECT_LT(body.transform().position().y, held.y);
  EXPECT_GT(body.transform().position().y, held.y - 0.01f) << "restarted from rest where it was";
}

TEST_F(RigidbodyTest, ScriptMovesTeleportTheBodyAndStepsMoveTheObject) {
  Rigidbody& body = Floating({0, 0, 0});
  body.SetVelocity({1, 0, 0});
  Step();
  EXPECT_NEAR(body.transform().position().x, kDt, 1e-6f);
  // The move waits on the transform until the next step. position() already answers with it, and
  // the step then adds its own motion of 1/60 on top.
  body.transform().SetPosition({5, 5, 5});
  EXPECT_EQ(body.position(), Vector3(5, 5, 5)) << "a pending move is where the body will be";
  Step();
  EXPECT_NEAR(body.transform().position().x, 5 + kDt, 1e-5f);
  EXPECT_NEAR(body.position().x, 5 + kDt, 1e-5f);
  EXPECT_EQ(body.velocity(), Vector3(1, 0, 0)) << "a teleport keeps the velocity";
}

TEST_F(RigidbodyTest, BodyUnderAMovedParentFollowsIt) {
  GameObject& fighter = world.CreateObject("Fighter");
  Ball("Body", {1, 0, 0}, 0.5f, true, &fighter.transform()).GetComponent<Rigidbody>()->SetUseGravity(false);
  Rigidbody& body = *world.Find("Fighter/Body")->GetComponent<Rigidbody>();
  Step();
  // Only the parent is moved. The child's world position changes with it, and the body must take
  // that as a move of its own instead of writing its old pose back.
  fighter.transform().SetPosition({0, 0, 10});
  Step();
  EXPECT_NEAR(body.position().z, 10, 1e-5f);
  EXPECT_NEAR(body.transform().position().x, 1, 1e-5f);
}

TEST_F(RigidbodyTest, InterpolatedPoseLiesBetweenTheLastTwoSteps) {
  Rigidbody& body = Floating({0, 0, 0});
  body.SetVelocity({6, 0, 0});
  Step(2);
  // The poses after the first and second step, 0.1 and 0.2. The fraction runs from the older to
  // the newer, so 0.5 gives 0.15.
  const float before = 6 * kDt, after = 12 * kDt;
  EXPECT_NEAR(body.InterpolatedPose(0).position.x, before, 1e-5f);
  EXPECT_NEAR(body.InterpolatedPose(0.5f).position.x, (before + after) / 2, 1e-5f);
  EXPECT_NEAR(body.InterpolatedPose(1).position.x, after, 1e-5f);
}

TEST_F(RigidbodyTest, DragFollowsTheEngineRule) {
  Rigidbody& body = Floating();
  body.SetDrag(3);
  body.SetVelocity({10, 0, 0});
  Step();
  // 10 / 1.05 is about 9.524. The tolerance is tight enough to tell this rule from a plain 1 -
  // drag * dt, which would give 9.5.
  EXPECT_NEAR(body.velocity().x, 10 / (1 + kDt * 3), 1e-3f);
}

TEST_F(RigidbodyTest, GravityOnlyWhenAsked) {
  Rigidbody& floating = Floating({0, 0, 0});
  auto& falling = *Ball("Falling", {5, 0, 0}, 0.5f).GetComponent<Rigidbody>();
  Step(30);
  EXPECT_EQ(floating.transform().position(), Vector3::zero());
  // Thirty steps are half a second, so the expected speed is about -4.9.
  EXPECT_NEAR(falling.velocity().y, -9.81f * 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, NonFiniteWritesAreRefusedAndLeaveTheBodyAlone) {
  Rigidbody& body = Floating({1, 2, 3});
  body.SetVelocity({1, 0, 0});
  Step();
  const Vector3 p = body.transform().position();
  // One write for each setter, with NaN and infinity mixed, so a guard that tests for only one of
  // them is noticed.
  const std::function<void()> writes[] = {
      [&] {
        body.SetVelocity({kNaN, 0, 0});
      },
      [&] {
        body.SetAngularVelocity({0, kInf, 0});
      },
      [&] {
        body.AddForce({0, 0, kInf}, ForceMode::Impulse);
      },
      [&] {
        body.AddForce({kNaN, 0, 0}, ForceMode::Force);
      },
      [&] {
        body.SetPosition({kNaN, 0, 0});
      },
      [&] {
        body.SetRotation({kNaN, 0, 0, 1});
      },
  };
  for (const auto& write : writes) {
    // A new capture for each write keeps the count at one line per refusal.
    LogCapture log;
    write();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines().at(0).text, ::testing::HasSubstr("non-finite"));
    EXPECT_EQ(log.lines().at(0).level, LogLevel::Error);
  }
  EXPECT_EQ(body.velocity(), Vector3(1, 0, 0));
  EXPECT_EQ(body.transform().position(), p);

  {
    LogCapture log;
    body.transform().SetPosition({kInf, 0, 0});  // straight past the body, by game code
    // The transform takes the infinite value, and the body refuses it only when the step picks it
    // up. The object then goes on from its last good place, one ordinary step of 1/60 further.
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rigidbody Ball: non-finite position refused"));
  }
  EXPECT_NEAR(body.transform().position().x, p.x + kDt, 1e-5f);
  EXPECT_TRUE(body.position().isFinite());
}

TEST_F(RigidbodyTest, AKinematicBodyWithoutCollidersRefusesANonFinitePoseToo) {
  GameObject& go = world.CreateObject("Foot");
  Rigidbody& foot = go.AddComponent<Rigidbody>();
  foot.SetKinematic(true);
  go.transform().SetPosition({1, 0, 0});
  Step();
  LogCapture log;
  // This body has no shape for Bullet to simulate, so its pose is followed separately and needs
  // the same check. The object is put back at 1, and the refused move must not count as speed.
  go.transform().SetPosition({kNaN, 0, 0});
  Step();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Rigidbody Foot: non-finite position refused"));
  EXPECT_EQ(go.transform().position(), Vector3(1, 0, 0));
  EXPECT_EQ(foot.velocity(), Vector3::zero());
}

TEST_F(RigidbodyTest, SteeringWakesASleepingBodyAndKeepsASlowOneAwake) {
  Rigidbody& resting = Floating({0, 0, 0});
  Rigidbody& crawling = Floating({0, 0, 5});
  for (int i = 0; i < 240; ++i) {  // four seconds: well past the time a still body falls asleep
    // Set anew before each step, so the body is never left to fall asleep on the way. It has to
    // cover 0.05 * 4 s = 0.2 in full.
    crawling.SetVelocity({0.05f, 0, 0});
    Step();
  }
  EXPECT_NEAR(crawling.position().x, 0.05f * 240 * kDt, 1e-4f) << "moved all the way";
  // This ball has been still for four seconds. Setting a velocity has to wake it, or the step
  // would leave it where it is.
  resting.SetVelocity({2, 0, 0});
  Step();
  EXPECT_NEAR(resting.position().x, 2 * kDt, 1e-5f);
}

TEST_F(RigidbodyTest, BadMassIsRefused) {
  Rigidbody& body = Floating({}, 2);
  LogCapture log;
  body.SetMass(0);
  // NaN compares false with any number, so a plain test for mass <= 0 would let it through.
  body.SetMass(kNaN);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(body.mass(), 2.0f);
}

TEST_F(RigidbodyTest, BodiesLeaveWithTheirObjectAndComeBack) {
  GameObject& a = Ball("A", {0, 0, 0}, 0.5f);
  Ball("B", {3, 0, 0}, 0.5f);
  Floor();
  EXPECT_EQ(physics.bodyCount(), 2);
  // bodyCount counts rigid bodies only, while this count also includes scenery: two balls and the
  // floor.
  EXPECT_EQ(physics.bulletObjectCount(), 3);
  a.SetActive(false);
  EXPECT_EQ(physics.bodyCount(), 1);
  EXPECT_EQ(physics.bulletObjectCount(), 2);
  a.SetActive(true);
  EXPECT_EQ(physics.bulletObjectCount(), 3);
  // Unlike switching off the object, this removes only the body, so the object count stays at 3.
  a.GetComponent<Rigidbody>()->SetEnabled(false);  // the collider stays, as static scenery
  EXPECT_EQ(physics.bodyCount(), 1);
  EXPECT_EQ(physics.bulletObjectCount(), 3);
  EXPECT_EQ(a.GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
  world.Destroy(a);
  world.FlushDestroyed();
  EXPECT_EQ(physics.bulletObjectCount(), 2);
}

TEST_F(RigidbodyTest, ABodyAddedLaterTakesOverTheColliders) {
  GameObject& go = world.CreateObject("Late");
  go.transform().SetPosition({0, 5, 0});
  auto& shape = go.AddComponent<SphereCollider>();
  GameObject& child = world.CreateObject("Child", &go.transform());
  auto& childShape = child.AddComponent<BoxCollider>();
  ASSERT_EQ(shape.attachedRigidbody(), nullptr);
  EXPECT_EQ(physics.bulletObjectCount(), 2) << "two pieces of scenery";
  // Adding the body must gather colliders that already exist, on its own object and on children,
  // and replace their two separate Bullet objects with one.
  auto& body = go.AddComponent<Rigidbody>();
  EXPECT_EQ(shape.attachedRigidbody(), &body);
  EXPECT_EQ(childShape.attachedRigidbody(), &body);
  EXPECT_EQ(physics.bulletObjectCount(), 1) << "one compound body";
  Step(10);
  EXPECT_LT(go.transform().position().y, 5.0f);
}

TEST_F(RigidbodyTest, ANestedBodyKeepsItsOwnColliders) {
  GameObject& outer = Ball("Outer", {0, 0, 0}, 0.5f);
  GameObject& inner = Ball("Inner", {3, 0, 0}, 0.2f, true, &outer.transform());
  EXPECT_EQ(inner.GetComponent<Collider>()->attachedRigidbody(), inner.GetComponent<Rigidbody>());
  EXPECT_EQ(outer.GetComponent<Collider>()->attachedRigidbody(), outer.GetComponent<Rigidbody>());
  // Ownership goes to the nearest enabled body up the hierarchy, and losing one has to pass its
  // colliders on at once, without a step.
  inner.GetComponent<Rigidbody>()->SetEnabled(false);
  EXPECT_EQ(inner.GetComponent<Collider>()->attachedRigidbody(), outer.GetComponent<Rigidbody>())
      << "with its own body gone, it rides the outer one";
}

TEST_F(RigidbodyTest, SceneReloadKeepsOnlySurvivors) {
  GameObject& keeper = Ball("Keeper", {0, 0, 0}, 0.5f);
  world.DontDestroyOnLoad(keeper);
  Ball("Gone", {3, 0, 0}, 0.5f);
  Floor();
  // The loader builds nothing, so whatever is left after the load has survived it. The ball and
  // the floor must also be gone from Bullet, not just from the scene.
  world.SetSceneLoader([](World&, const std::string&) {});
  world.LoadSceneNow("Next");
  EXPECT_EQ(physics.bodyCount(), 1);
  EXPECT_EQ(physics.bulletObjectCount(), 1);
  Step();
}

TEST_F(RigidbodyTest, KinematicBodyWithoutCollidersStaysOutOfBullet) {
  GameObject& foot = world.CreateObject("Foot");
  auto& body = foot.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  EXPECT_EQ(physics.bodyCount(), 1);
  // With no collider there is nothing to simulate or hit, yet the body still counts and still
  // reports its motion: 0.1 in one step is 6 units per second.
  EXPECT_EQ(physics.bulletObjectCount(), 0);
  foot.transform().SetPosition({0.1f, 0, 0});
  Step();
  EXPECT_NEAR(body.velocity().x, 0.1f / kDt, 1e-2f);
  EXPECT_EQ(body.position(), Vector3(0.1f, 0, 0));
}

TEST_F(RigidbodyTest, ReflectListsTheContentFields) {
  struct Names final : Visitor {
    std::vector<std::string> names;
    void Visit(std::string_view name, void*, const FieldType&) override { names.emplace_back(name); }
  } rb, sphere;
  Rigidbody body;
  body.Reflect(rb);
  // Names are compared in order, so renaming, adding or moving a reflected field fails here. Both
  // components are visited without belonging to an object.
  EXPECT_THAT(rb.names, ::testing::ElementsAre("mass", "drag", "angularDrag", "useGravity", "isKinematic",
                                               "constraints"));
  SphereCollider collider;
  collider.Reflect(sphere);
  EXPECT_THAT(sphere.names, ::testing::ElementsAre("isTrigger", "center", "layer", "radius"));
}

}  // namespace
}  // namespace klonkaro
