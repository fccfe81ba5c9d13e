/*
 * Checks rotations by what they do to known vectors and by the angle between two of them, in
 * degrees. Components are not compared except for the identity, because q and -q are the same
 * rotation.
 */
#include "platform/core/quaternion.h"

#include <gtest/gtest.h>

namespace klonkaro {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(QuaternionTest, EulerTurnsAboutYThenXThenZLikeTheContentExpects) {
  // A quarter turn about y takes +z to +x (left-handed, y up).
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  // A positive turn about x tips forward down; about z it lifts right to up.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  for (Vector3 e : {Vector3{10, 20, 30}, Vector3{-45, 170, 5}, Vector3{80, 0, 300}}) {
    Quaternion q = Quaternion::Euler(e);
    // Compares rotations, not the angles, since different triples can mean the same turn: 300
    // degrees about z equals -60.
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(QuaternionTest, LookRotationPointsForwardAndZeroIsIdentity) {
  // Some directions are not of unit length, hence the normalized vector on the other side.
  for (Vector3 d : {Vector3{1, 0, 0}, Vector3{-1, 0, -1}, Vector3{0, 0, -1}, Vector3{0.3f, 0, 0.9f}}) {
    ExpectNear(Quaternion::LookRotation(d) * Vector3::forward(), d.normalized());
  }
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
  // A vector this short counts as having no direction and is not scaled up to length 1.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
}

TEST(QuaternionTest, LerpIsClampedAndTakesTheShortArc) {
  // The two are 20 degrees apart through 0 and 340 the other way, so halfway is the identity and a
  // quarter of the way is 5 degrees.
  Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 350, 0);
  Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
  EXPECT_LT(Quaternion::Angle(mid, Quaternion::identity()), 0.01f);
  EXPECT_LT(Quaternion::Angle(Quaternion::Lerp(a, b, 7.0f), b), 0.01f);
  EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 5, 0)), 0.01f);
  // The target is 90 degrees away, so the step limit of 30 decides where this stops.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, Quaternion::Euler(0, 100, 0), 30), a), 30,
              0.01f);
}

}  // namespace
}  // namespace klonkaro
