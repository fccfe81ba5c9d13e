/*
 * Checks that the random generator replays its draws from a seed, stays within its bounds and
 * spreads over them. Random is static state shared by these tests, so each one seeds it before
 * drawing; with a fixed seed the statistical checks come out the same on every run.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace klonkaro {
namespace {

TEST(RandomTest, ASeedReplaysTheSameSequence) {
  auto draw = [] {
    std::vector<float> v;
    for (int i = 0; i < 50; ++i) v.push_back(Random::value());
    v.push_back(static_cast<float>(Random::Range(0, 1000)));
    return v;
  };
  Random::InitState(7);
  auto first = draw();
  Random::InitState(7);
  EXPECT_EQ(draw(), first);
  Random::InitState(8);
  EXPECT_NE(draw(), first);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
  Random::InitState(1);
  int counts[5] = {};
  for (int i = 0; i < 50000; ++i) {
    float f = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    int k = Random::Range(10, 15);
    ASSERT_GE(k, 10);
    ASSERT_LT(k, 15);
    ++counts[k - 10];
  }
  // Each of the five values near a fifth of the draws.
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(RandomTest, IntegerRangesAtTheEdges) {
  Random::InitState(3);
  // An empty or reversed range returns its lower bound.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(4, 2), 4);
  EXPECT_EQ(Random::Range(-1, 0), -1);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 1000; ++i) {
    // This range is 2^32 - 1 wide, which overflows a signed 32-bit subtraction.
    int k = Random::Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(k, INT32_MAX);
    sawLow |= k < 0;
    sawHigh |= k > 0;
  }
  EXPECT_TRUE(sawLow && sawHigh);
}

TEST(RandomTest, PointsFallInsideTheUnitShapesAndFillThem) {
  Random::InitState(5);
  float farthest3 = 0, farthest2 = 0;
  Vector3 sum3;
  for (int i = 0; i < 20000; ++i) {
    Vector3 p = Random::insideUnitSphere();
    Vector2 q = Random::insideUnitCircle();
    ASSERT_LE(p.sqrMagnitude(), 1.0f);
    ASSERT_LE(q.sqrMagnitude(), 1.0f);
    farthest3 = std::max(farthest3, p.magnitude());
    farthest2 = std::max(farthest2, q.magnitude());
    sum3 = sum3 + p;
  }
  EXPECT_GT(farthest3, 0.99f);
  EXPECT_GT(farthest2, 0.99f);
  // Points spread evenly around the centre cancel out, so a mean far from zero would reveal a
  // lopsided distribution.
  EXPECT_LT((sum3 / 20000.0f).magnitude(), 0.02f);
}

}  // namespace
}  // namespace klonkaro
