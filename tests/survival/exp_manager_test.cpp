/*
 * Gives an ExpManager points in two steps, one short of the level threshold and one far past it,
 * and checks level, leftover points and both events.
 */
#include "survival/exp_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/engine/world.h"

namespace klonkaro {
namespace {

TEST(ExpManagerTest, ReachingTheThresholdRaisesOneLevelAndDropsTheExcess) {
  World world;
  ExpManager& exp = world.CreateObject("Exp").AddComponent<ExpManager>();
  exp.xpPerLevel = 10;
  exp.xpPerLevelModifier = 2.5f;
  exp.currentLevel = 3;
  // 17 fits 10 + 3 * 2.5 = 17.5 with the fraction dropped; rounding would give 18.
  EXPECT_EQ(exp.GetLevelUpXp(), 17);
  std::vector<int> levels;
  int changes = 0;
  Subscription onLevel = exp.OnNewLevel.Subscribe([&](int level) { levels.push_back(level); });
  Subscription onChange = exp.OnChanged.Subscribe([&] { ++changes; });
  exp.Add(8);
  EXPECT_EQ(exp.currentXp, 8);
  EXPECT_FLOAT_EQ(exp.GetCurrentXpRatio(), 8.0f / 17.0f);
  LogCapture log;
  exp.Add(60);  // far past the threshold: still one level
  EXPECT_TRUE(log.Contains(LogLevel::Info, "add 60, current 68, levelup 17"));
  EXPECT_EQ(exp.currentLevel, 4);
  EXPECT_EQ(exp.currentXp, 0);
  EXPECT_EQ(levels, std::vector<int>{4});
  // One notice per Add: the call that also raises the level does not send a second.
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace klonkaro
