#include "platform/app/focus_pause.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace klonkaro {
namespace {

TEST(FocusPauseTest, HoldsGameTimeAndKeepsTheGamesScale) {
  World world;
  std::vector<bool> audio;
  FocusPause pause(world, [&](bool paused) { audio.push_back(paused); });
  Time::SetTimeScale(0.5f);
  world.Tick(0.1);
  pause.Set(true);
  pause.Set(true);
  double before = world.time().time;
  for (int i = 0; i < 3; ++i) world.Tick(0.1);
  EXPECT_EQ(world.time().time, before);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_GT(world.time().unscaledTime, 0.35);
  pause.Set(false);
  world.Tick(0.1);
  EXPECT_NEAR(world.time().time - before, 0.05, 1e-6);
  EXPECT_EQ(audio, (std::vector<bool>{true, false}));
}

// Whatever the game sets while the window is away holds on return: a slow motion ending on real
// time, or a menu stopping the game.
TEST(FocusPauseTest, AScaleTheGameSetsWhileHeldIsKept) {
  for (float scale : {0.25f, 0.0f}) {
    World world;
    FocusPause pause(world);
    pause.Set(true);
    Time::SetTimeScale(scale);
    world.Tick(0.1);
    EXPECT_EQ(world.time().time, 0);
    pause.Set(false);
    EXPECT_EQ(Time::timeScale(), scale);
    world.Tick(0.1);
    EXPECT_NEAR(world.time().time, 0.1 * scale, 1e-6);
  }
}

}  // namespace
}  // namespace klonkaro
