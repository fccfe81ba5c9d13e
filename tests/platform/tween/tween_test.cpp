/*
 * Plays tweens on a float held by a component and checks the value after a known number of fixed
 * 0.1 second ticks. The fixture owns the world, and tweens advance as Frames ticks it, so an
 * expected value follows from the frames elapsed over the duration. Getters and setters are
 * lambdas, which lets the integer tests drive a plain local instead of the component. Easing
 * curves are checked apart from this, by calling Evaluate directly.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/engine/world.h"
#include "platform/tween/tweener.h"

namespace klonkaro {
namespace {

struct Value : Component {
  float v = 0;
};

class TweenTest : public ::testing::Test {
 protected:
  // Must stay declared before target, whose initialiser creates an object in this world.
  World world;
  Value& target = world.CreateObject("T").AddComponent<Value>();
  Tween Animate(float end, float duration) {
    return Tween::To<float>(
        target, [this] { return target.v; }, [this](float x) { target.v = x; }, end, duration);
  }
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndOvershootWhereTheyShould) {
  // Walks the enum by its integer values, so a curve placed between Linear and InOutBounce is
  // covered without editing the test.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-4) << e;
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-4) << e;
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.15f), 1.0f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 7.0f), 1.0f);  // progress is clamped
}

TEST_F(TweenTest, RunsWithDelayEaseAndEndsExactlyWithCallback) {
  int completed = 0, updates = 0;
  Animate(10, 0.4f).SetDelay(0.2f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] {
    ++completed;
  });
  // Two frames use up the 0.2 s delay, the next two reach 0.2 / 0.4 of the duration, hence 5, and
  // the last two finish it. The five updates are one as the delay ends and four while running.
  Frames(2);
  EXPECT_FLOAT_EQ(target.v, 0);
  Frames(2);
  EXPECT_NEAR(target.v, 5, 1e-4);
  Frames(2);
  EXPECT_FLOAT_EQ(target.v, 10);
  EXPECT_EQ(completed, 1);
  Frames(3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(updates, 5);  // the frame the delay ends applies the start value
}

TEST_F(TweenTest, GameTimeHoldsAtScaleZeroRealtimeDoesNot) {
  world.time().timeScale = 0;
  Animate(1, 0.2f).SetEase(Ease::Linear);
  Frames(5);
  EXPECT_FLOAT_EQ(target.v, 0);
  // Removes the held tween so that the realtime one alone drives the value; one 0.1 s frame then
  // gives 0.1 / 0.2 = 0.5.
  Tween::Kill(target);
  Animate(1, 0.2f).SetEase(Ease::Linear).SetRealtime();
  Frames(1);
  EXPECT_NEAR(target.v, 0.5f, 1e-4);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
  int completed = 0;
  Animate(4, 1).OnComplete([&] { ++completed; });
  Frames(1);
  EXPECT_EQ(Tween::Kill(target), 1);
  float stopped = target.v;
  Frames(3);
  EXPECT_EQ(target.v, stopped);
  EXPECT_EQ(completed, 0);
  Tween t = Animate(8, 1).OnComplete([&] { ++completed; });
  EXPECT_EQ(Tween::Kill(target, true), 1);
  EXPECT_FLOAT_EQ(target.v, 8);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.active());
}

TEST_F(TweenTest, DestroyedTargetIsDroppedSilently) {
  bool called = false;
  Animate(1, 0.5f).OnComplete([&] { called = true; });
  world.Destroy(target.gameObject());
  // From here on target may refer to a freed component, so the checks look at the flag and the
  // tween count instead.
  Frames(10);
  EXPECT_FALSE(called);
  EXPECT_EQ(world.Service<Tweener>().running(), 0u);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndDelayedCallFires) {
  Animate(2, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Frames(2);
  EXPECT_FLOAT_EQ(target.v, 2);
  Frames(2);
  EXPECT_FLOAT_EQ(target.v, 0);
  int calls = 0;
  Tween::DelayedCall(target, 0.25f, [&] { ++calls; });
  Frames(2);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, TransformShortcutsAndIntegers) {
  Tween::Scale(target.transform(), 2.0f, 0.1f);
  int count = 0;
  Tween::To<int>(
      target, [&] { return count; }, [&](int c) { count = c; }, 100, 0.2f)
      .SetEase(Ease::Linear);
  Frames(1);
  EXPECT_EQ(target.transform().localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(count, 50);
}

TEST_F(TweenTest, IntegersNearTheLimitCountExactlyAndSaturate) {
  constexpr int kMax = std::numeric_limits<int>::max();
  int count = 2147483600;
  Tween::To<int>(
      target, [&] { return count; }, [&](int c) { count = c; }, kMax, 0.2f)
      .SetEase(Ease::OutBack);  // overshoots on the way
  int lowest = count;
  // Steps of 0.05 s sample the curve at 0.25, 0.5 and 0.75. An overshoot that wrapped round would
  // turn count negative and pull lowest below the start.
  for (int i = 0; i < 3; ++i) {
    Frames(1, 0.05);
    lowest = std::min(lowest, count);
  }
  EXPECT_EQ(lowest, 2147483600);
  EXPECT_EQ(count, kMax);  // saturated by the overshoot
  Frames(2);
  EXPECT_EQ(count, kMax);
  Tween::To<int>(
      target, [&] { return count; }, [&](int c) { count = c; }, 2147483601, 0.2f)
      .SetEase(Ease::Linear);
  Frames(2);
  EXPECT_EQ(count, 2147483601);  // beyond what a float holds exactly
}

}  // namespace
}  // namespace klonkaro
