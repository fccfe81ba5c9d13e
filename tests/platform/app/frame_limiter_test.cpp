/*
 * Runs the frame limiter on a clock moved by hand and records the sleeps it asks for, so the
 * timings are exact and no test really waits. The first EndFrame with a target only starts the
 * schedule, and later calls sleep up to the next due time.
 */
#include "platform/app/frame_limiter.h"

#include <gtest/gtest.h>

#include <vector>

namespace klonkaro {
namespace {

// The sleep function moves the clock on by the time asked for, as a real sleep would. It captures
// this, so a Limited must stay where it was made.
struct Limited {
  ManualClock clock;
  std::vector<double> sleeps;
  FrameLimiter limiter{clock, [this](double s) {
                         sleeps.push_back(s);
                         clock.Advance(s);
                       }};
};

TEST(FrameLimiterTest, SleepsTheRestOfTheFrameWithoutVsync) {
  Limited l;
  l.limiter.EndFrame(100, false);  // the schedule starts here
  l.clock.Advance(0.004);
  l.limiter.EndFrame(100, false);
  l.clock.Advance(0.001);
  l.limiter.EndFrame(100, false);
  ASSERT_EQ(l.sleeps.size(), 2u);
  // At 100 frames a second a frame lasts 0.010 s: 0.004 s of work leaves 0.006, and 0.001 s leaves
  // 0.009.
  EXPECT_NEAR(l.sleeps[0], 0.006, 1e-9);
  EXPECT_NEAR(l.sleeps[1], 0.009, 1e-9);
}

TEST(FrameLimiterTest, NeverSleepsWithVsyncOrNoTarget) {
  Limited l;
  for (int i = 0; i < 5; ++i) {
    l.clock.Advance(0.001);
    l.limiter.EndFrame(120, true);
    l.limiter.EndFrame(0, false);
  }
  EXPECT_TRUE(l.sleeps.empty());
}

TEST(FrameLimiterTest, ALongFrameDoesNotMakeTheNextOnesRush) {
  Limited l;
  l.limiter.EndFrame(100, false);
  l.clock.Advance(0.5);  // a stall
  // The stall is longer than a frame, so this call does not sleep, and the schedule restarts from
  // here. The next frame then sleeps 0.010 - 0.002 = 0.008 s; with the old schedule, some 50
  // frames would run without a pause to catch up.
  l.limiter.EndFrame(100, false);
  l.clock.Advance(0.002);
  l.limiter.EndFrame(100, false);
  ASSERT_EQ(l.sleeps.size(), 1u);
  EXPECT_NEAR(l.sleeps[0], 0.008, 1e-9);
}

}  // namespace
}  // namespace klonkaro
