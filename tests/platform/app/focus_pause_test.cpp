#include "platform/app/focus_pause.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace klonkaro {
namespace {

TEST(FocusPauseTest, HoldsGameTimeAndRestoresTheGamesScale) {
  World world;
  std::vector<bool> audio;
  FocusPause pause(world, [&](bool paused) { audio.push_back(paused); });
  Time::SetTimeScale(0.5f);
  world.Tick(0.1);
  pause.Set(true);
  double before = world.time().time;
  for (int i = 0; i < 3; ++i) {
    pause.Hold();
    world.Tick(0.1);
  }
  EXPECT_EQ(world.time().time, before);
  EXPECT_GT(world.time().unscaledTime, 0.35);
  pause.Set(false);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(audio, (std::vector<bool>{true, false}));
}

// A slow motion that ends on real time while the window is away sets the scale it returns to.
TEST(FocusPauseTest, KeepsAScaleTheGameSetWhileHeld) {
  World world;
  FocusPause pause(world);
  pause.Set(true);
  pause.Set(true);
  Time::SetTimeScale(0.25f);
  pause.Hold();
  EXPECT_EQ(Time::timeScale(), 0);
  world.Tick(0.1);
  EXPECT_EQ(world.time().time, 0);
  pause.Set(false);
  EXPECT_EQ(Time::timeScale(), 0.25f);
}

}  // namespace
}  // namespace klonkaro
