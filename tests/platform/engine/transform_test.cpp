/*
 * Checks that local and world poses stay in step through a parent chain, and that objects are
 * found by path. Tests set one side, local or world, and read the other, often after an ancestor
 * has moved, so a stale cached pose would show. The version number has to change whenever an
 * ancestor does, even if nobody reads the pose in between.
 */
#include <gtest/gtest.h>

#include "platform/engine/world.h"

namespace klonkaro {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPoseComposesAndFollowsAncestors) {
  World world;
  auto& p = world.CreateObject("P");
  auto& c = world.CreateObject("C", &p.transform());
  p.transform().SetLocalPosition({10, 0, 0});
  p.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  p.transform().SetLocalScale({2, 2, 2});
  c.transform().SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0), then
  // shifted by 10 to x = 12.
  ExpectNear(c.transform().position(), {12, 0, 0});
  uint32_t v = c.transform().version();
  p.transform().SetLocalPosition({0, 0, 0});
  EXPECT_NE(c.transform().version(), v);
  ExpectNear(c.transform().position(), {2, 0, 0});
  c.transform().SetPosition({0, 0, 4});
  // Going back, the world offset (0, 0, 4) turns into (-4, 0, 0) and is halved by the parent's
  // scale.
  ExpectNear(c.transform().localPosition(), {-2, 0, 0});
  ExpectNear(c.transform().InverseTransformPoint(c.transform().TransformPoint({1, 2, 3})), {1, 2, 3});
  // A watcher that only reads the version still sees every ancestor change.
  for (int i = 0; i < 3; ++i) {
    uint32_t before = c.transform().version();
    // At i = 0 the parent is already at the origin, so setting an unchanged position is expected
    // to change the version too.
    p.transform().SetLocalPosition({float(i), 0, 0});
    EXPECT_NE(c.transform().version(), before) << i;
  }
}

// World setters keep the values given; what hangs below follows, and a later move of the parent
// still reaches the child.
TEST(TransformTest, WorldSettersUnderATurnedScaledParent) {
  World world;
  auto& p = world.CreateObject("P");
  auto& c = world.CreateObject("C", &p.transform());
  auto& g = world.CreateObject("G", &c.transform());
  p.transform().SetLocalPosition({10, 0, 0});
  p.transform().SetLocalScale({2, 2, 2});
  g.transform().SetLocalPosition({0, 0, 1});
  for (int setter = 0; setter < 2; ++setter) {
    SCOPED_TRACE(setter);
    // The parent turns before the child is set, with the child's pose not yet read since.
    p.transform().SetLocalRotation(Quaternion::Euler(0, setter ? 90.0f : -90.0f, 0));
    // Reads the parent only; reading the child here would refresh its pose and defeat the case
    // being tested.
    const Quaternion turned = p.transform().rotation();
    if (setter == 0) {
      c.transform().SetPosition({4, 0, 0});
    } else {
      c.transform().SetPositionAndRotation({4, 0, 0}, turned);
    }
    ExpectNear(c.transform().position(), {4, 0, 0});
    // Holds for both setters: SetPosition leaves the child's local rotation at identity, so it
    // turns with the parent, while the other setter is given that same rotation.
    EXPECT_NEAR(Quaternion::Angle(c.transform().rotation(), turned), 0, 0.1f);
    ExpectNear(c.transform().lossyScale(), {2, 2, 2});
    ExpectNear(g.transform().position(), c.transform().TransformPoint({0, 0, 1}));
    ExpectNear(p.transform().TransformPoint(c.transform().localPosition()), {4, 0, 0});
    p.transform().SetLocalPosition({11, 0, 0});
    // The parent moved by 1 along x, so the child goes from 4 to 5.
    ExpectNear(c.transform().position(), {5, 0, 0});
    // Put back so that the second pass starts from the same parent position.
    p.transform().SetLocalPosition({10, 0, 0});
  }
}

TEST(TransformTest, ReparentKeepsWorldPoseAndRefusesCycles) {
  World world;
  auto& a = world.CreateObject("A");
  auto& b = world.CreateObject("B");
  a.transform().SetPosition({1, 2, 3});
  b.transform().SetPosition({5, 0, 0});
  b.transform().SetRotation(Quaternion::Euler(0, 45, 0));
  a.transform().SetParent(&b.transform());
  // SetParent adjusts the local pose so that the world position stays put.
  ExpectNear(a.transform().position(), {1, 2, 3});
  b.transform().SetParent(&a.transform());  // would be a cycle
  EXPECT_EQ(b.transform().parent(), nullptr);
  EXPECT_EQ(world.Find("B/A"), &a);
  // B has one child, so index 3 is out of range and gives null.
  EXPECT_EQ(b.transform().GetChild(3), nullptr);
}

TEST(TransformTest, FindPicksTheKthOfEqualNames) {
  World world;
  auto& root = world.CreateObject("Root");
  world.CreateObject("Item", &root.transform());
  auto& second = world.CreateObject("Item", &root.transform());
  world.CreateObject("Leaf", &second.transform());
  // The index counts from zero, so [1] is the second Item.
  EXPECT_EQ(world.Find("Root/Item[1]"), &second);
  EXPECT_NE(world.Find("Root/Item[1]/Leaf"), nullptr);
  // Without an index the first Item is taken, and it has no Leaf; the search does not go on to the
  // second one.
  EXPECT_EQ(world.Find("Root/Item/Leaf"), nullptr);
  EXPECT_EQ(world.Find("Root/Item[2]"), nullptr);
  EXPECT_EQ(world.Find("Nope"), nullptr);
}

}  // namespace
}  // namespace klonkaro
