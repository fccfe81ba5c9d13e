/*
 * Checks that each collider's size, centre and scale reach the simulation, by dropping objects on
 * the floor and measuring where they come to rest. The parameterised test covers each shape from
 * its first build. The others change a size or scale on a resting ball, and count the shared
 * shapes to see that equal colliders use one and that it goes with its last user.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/shared_shapes.h"

namespace klonkaro {
namespace {

// The name also becomes part of the test's name, so it must be unique and made only of letters and
// digits.
struct RestCase {
  std::string name;
  std::function<void(GameObject&)> build;  // adds the collider
  Vector3 scale;
  float restingHeight;  // of the object's origin on the floor
};

class ShapeRestTest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(ShapeRestTest, SettlesWhereItsSizeSays) {
  Floor();
  GameObject& go = world.CreateObject("Shape");
  go.transform().SetPosition({0, 3, 0});
  go.transform().SetLocalScale(GetParam().scale);
  // Without frozen rotation a box or capsule could tip over and settle at another height.
  go.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
  GetParam().build(go);
  Step(240);
  EXPECT_NEAR(go.transform().position().y, GetParam().restingHeight, 0.02f);
}

// Scaling a sphere by 2 along x alone doubles its resting height from 0.4 to 0.8, so it stays
// round instead of becoming an ellipsoid.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRestTest,
    ::testing::Values(RestCase{"Sphere",
                               [](GameObject& g) { g.AddComponent<SphereCollider>().SetRadius(0.4f); },
                               {1, 1, 1},
                               0.4f},
                      RestCase{"ScaledSphere",
                               [](GameObject& g) { g.AddComponent<SphereCollider>().SetRadius(0.4f); },
                               {2, 1, 1},
                               0.8f},
                      RestCase{"Box",
                               [](GameObject& g) {
                                 g.AddComponent<BoxCollider>().SetSize({1, 0.5f, 2});
                               },
                               {1, 1, 1},
                               0.25f},
                      RestCase{"ScaledBox",
                               [](GameObject& g) {
                                 // Half the height times the vertical scale: 0.5 * 3 / 2 = 0.75.
                                 g.AddComponent<BoxCollider>().SetSize({1, 0.5f, 2});
                               },
                               {1, 3, 1},
                               0.75f},
                      RestCase{"CentredBox",
                               [](GameObject& g) {
                                 auto& box = g.AddComponent<BoxCollider>();
                                 box.SetSize({1, 1, 1});
                                 // The box now spans 0.5 to 1.5 above the origin, so the origin
                                 // sinks to -0.5 when the bottom reaches the floor.
                                 box.SetCenter({0, 1, 0});
                               },
                               {1, 1, 1},
                               -0.5f},
                      RestCase{"UprightCapsule",
                               [](GameObject& g) {
                                 auto& c = g.AddComponent<CapsuleCollider>();
                                 c.SetRadius(0.3f);
                                 // The height includes the round caps. The origin therefore rests
                                 // at 2 / 2 = 1, not at 1.3.
                                 c.SetHeight(2);
                               },
                               {1, 1, 1},
                               1.0f},
                      RestCase{"LyingCapsule",
                               [](GameObject& g) {
                                 auto& c = g.AddComponent<CapsuleCollider>();
                                 c.SetRadius(0.3f);
                                 c.SetHeight(2);
                                 // Lying along x, only the radius lies between the axis and the
                                 // floor.
                                 c.SetDirection(CapsuleCollider::X);
                               },
                               {1, 1, 1},
                               0.3f},
                      RestCase{"ShortCapsuleIsASphere",
                               [](GameObject& g) {
                                 auto& c = g.AddComponent<CapsuleCollider>();
                                 c.SetRadius(0.5f);
                                 // Less than the two caps need, which is 1.0, so the straight part
                                 // shrinks to nothing and the radius alone decides.
                                 c.SetHeight(0.2f);
                               },
                               {1, 1, 1},
                               0.5f}),
    [](const ::testing::TestParamInfo<RestCase>& info) { return info.param.name; });

TEST_F(PhysicsTest, ResizingAtRunTimeAppliesAtOnce) {
  Floor();
  GameObject& ball = Ball("Ball", {0, 0.5f, 0}, 0.5f);
  // Lets the ball settle first, so the new size has to act on a resting body and lift it from 0.5
  // to 1.
  Step(30);
  ball.GetComponent<SphereCollider>()->SetRadius(1.0f);
  Step(120);
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsTest, ScalingTheObjectRebuildsItsShape) {
  Floor();
  GameObject& ball = Ball("Ball", {0, 0.5f, 0}, 0.5f);
  Step(30);
  // Only the transform is touched here. The collider has to notice the scale by itself and grow to
  // 0.5 * 3 = 1.5.
  ball.transform().SetLocalScale({3, 3, 3});
  Step(120);
  EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.02f);
}

TEST_F(PhysicsTest, EqualCollidersShareOneShapeAndResizingOneLeavesTheOtherAlone) {
  Floor();
  // The shape store is shared by the process, so the test counts relative to this value, taken
  // after the floor is made.
  const size_t before = SharedShapes::count();
  GameObject& a = Ball("A", {0, 0.5f, 0}, 0.5f);
  GameObject& b = Ball("B", {3, 0.5f, 0}, 0.5f);
  EXPECT_EQ(SharedShapes::count(), before + 1);
  Step(30);
  // Growing one ball must leave the other as it was.
  a.GetComponent<SphereCollider>()->SetRadius(1.0f);
  Step(120);
  EXPECT_NEAR(a.transform().position().y, 1.0f, 0.02f);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
  // The grown ball moved to a shape of its own instead of changing the shared one: one shape of
  // radius 1 and one of 0.5.
  EXPECT_EQ(SharedShapes::count(), before + 2);
  // A shape goes with its last user.
  world.Destroy(a);
  // Destruction is queued, and the step's end carries it out. Only then is the larger shape
  // released.
  Step();
  EXPECT_EQ(SharedShapes::count(), before + 1);
}

}  // namespace
}  // namespace klonkaro
