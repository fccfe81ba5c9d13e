/*
 * Checks how TimeManager shares the engine's time scale between the main scale, pauses and slow
 * motion, and how its delays, level timer and second tick count time. A slow motion runs on real
 * time and holds back changes to the main scale until it ends. Frames are 1/60 s of real time, so
 * the counts below are chosen to fall just before and just after each limit.
 */
#include "session/time_manager.h"

#include <gtest/gtest.h>

#include "arena/arena_settings.h"
#include "platform/engine/content.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/store/key_value_store.h"
#include "platform/store/prefs.h"

namespace klonkaro {
namespace {

class TimeManagerTest : public ::testing::Test {
 protected:
  World world;
  TimeManager& tm = world.CreateObject("Time").AddComponent<TimeManager>();
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
};

TEST_F(TimeManagerTest, MainScaleIsHeldDuringSlowMotionAndAppliedAfter) {
  tm.SetTimeScale(0);
  EXPECT_EQ(Time::timeScale(), 0);
  tm.SetTimeScale(1);
  EXPECT_EQ(Time::timeScale(), 1);
  int called = 0;
  tm.DoSlomo(0.25f, 0.2f, [&] { ++called; });
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  // The fixed step shrinks with the scale, so the physics takes as many steps per frame in slow
  // motion as at full speed.
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.2f / 60);
  tm.SetTimeScale(1.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  Frames(14);  // just under a quarter second of real time
  EXPECT_EQ(called, 0);
  // A quarter of a second is 15 frames: after 14 the callback must still wait, and after 16 it has
  // run once and the held scale of 1.5 is in force.
  Frames(2);
  EXPECT_EQ(called, 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.5f / 60);
}

TEST_F(TimeManagerTest, SecondSlowMotionFinishesTheFirstAtOnce) {
  std::vector<int> calls;
  tm.DoSlomo(1, 0.5f, [&] { calls.push_back(1); });
  Frames(3);
  // The first callback runs inside this call, so code waiting for the end of a slow motion is not
  // lost when another begins. The 70 frames below outlast the second one, and the first must not
  // be called again.
  tm.DoSlomo(1, 0.3f, [&] { calls.push_back(2); });
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
  Frames(70);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(TimeManagerTest, WithReducedMotionASlowMotionKeepsItsWaitButNotItsSlowness) {
  // SetReducedMotion writes to the store, so the store is put in memory first.
  Prefs::UseMemory();
  TimeManager::SetReducedMotion(true);
  int called = 0;
  tm.DoSlomo(0.25f, 0.2f, [&] { ++called; });
  EXPECT_EQ(Time::timeScale(), 1);
  Frames(14);
  EXPECT_EQ(called, 0);
  Frames(2);
  EXPECT_EQ(called, 1) << "what waits for the end of a slow motion still gets it";
  EXPECT_EQ(Prefs::store().GetInt("reduced_motion", 0), 1);
  TimeManager::SetReducedMotion(false);
  tm.DoSlomo(0.25f, 0.2f, nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
}

TEST_F(TimeManagerTest, DelayedCallWaitsForUnpause) {
  int called = 0;
  tm.Pause();
  tm.DelayCall(0.9f, [&] { ++called; });
  // Two seconds pass while paused, more than the 0.9 s delay. The delay itself runs out on real
  // time and only the call is held back, which is why one frame after the unpause is enough.
  Frames(120);
  EXPECT_EQ(called, 0);
  tm.Unpause();
  Frames(1);
  EXPECT_EQ(called, 1);
}

TEST_F(TimeManagerTest, LevelTimerCountsGameTime) {
  EXPECT_EQ(tm.GetTimer(), 0);
  // Frames before StartTimer must not count: only the 30 after it do, which make 0.5 s.
  Frames(6);
  tm.StartTimer();
  Frames(30);
  EXPECT_NEAR(tm.GetTimer(), 0.5f, 1e-3);
  tm.StopTimer();
  Frames(30);
  EXPECT_NEAR(tm.GetTimer(), 0.5f, 1e-3);
}

TEST_F(TimeManagerTest, TicksOncePerRealSecondEvenWhenPaused) {
  int ticks = 0;
  auto sub = TimeManager::OnSecondTick.Subscribe([&] { ++ticks; });
  tm.Pause();
  Frames(59);
  EXPECT_EQ(ticks, 0);
  // 59 and 62 frames make 121, just over two seconds, so the second tick has come and the third
  // has not.
  Frames(62);
  EXPECT_EQ(ticks, 2);
}

// The speed field holds a percentage: 150 gives an engine scale of 1.5. It bypasses the main
// scale, which stays at 1, so the end of the first slow motion brings the engine back to 1 and not
// to 1.5. The second manager does not use the settings, and its start must not undo the overwrite.
TEST(TimeManagerSettingsTest, LobbySpeedOverwritesTheEngineScaleUntilTheFirstSlowMotion) {
  World world;
  world.Service<Content>().AddTemplate("scenes/Lobby", R"({"objects": [
    { "name": "Settings", "components": [ { "type": "ArenaSettings", "timeScale": "#/Settings/Speed" } ],
      "children": [ { "name": "Speed", "components": [ { "type": "InputField", "text": "150" } ] } ] },
    { "name": "Time", "components": [ { "type": "TimeManager", "useSettingsOverwrite": true } ] },
    { "name": "PlainTime", "components": [ { "type": "TimeManager" } ] }
  ]})");
  world.LoadSceneNow("Lobby");
  world.Tick(1.0 / 60);
  auto* tm = world.Find("Time")->GetComponent<TimeManager>();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
  EXPECT_FLOAT_EQ(tm->MainTimeScale(), 1);
  tm->DoSlomo(0.1f, 0.5f, nullptr);
  for (int i = 0; i < 12; ++i) world.Tick(1.0 / 60);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace klonkaro
