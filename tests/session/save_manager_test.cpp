/*
 * Checks the keys, defaults and conversions by which SaveManager keeps progress and settings in
 * the Prefs store. Each test switches to a store in memory, then writes through the manager and
 * reads the raw keys, or the other way round. The key names and formats checked here are what
 * existing saves hold, so changing one loses the player's value.
 */
#include "session/save_manager.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "session/game.h"

namespace klonkaro {
namespace {

class SaveManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::UseMemory(); }
  KeyValueStore& store() { return Prefs::store(); }
  World world;
  // Declared after world because its initialiser creates an object there. It runs before SetUp, so
  // the component exists before the store is switched to memory.
  SaveManager& save = world.CreateObject("Save").AddComponent<SaveManager>();
};

TEST_F(SaveManagerTest, FreshInstallReadsTheDefaultsAndRegisters) {
  EXPECT_EQ(Game::save.get(), &save);
  EXPECT_EQ(save.CompletedLevels(), 0);
  EXPECT_EQ(save.CurrentSurvivalIndex(), 0);
  EXPECT_EQ(save.GetMaxSurvival(2), 0);
  // Upgrade levels start at 1, not 0, so the number of upgrades bought is the level less one.
  EXPECT_EQ(save.GetSurvivalUpgradeLevel(0), 1);
  EXPECT_FLOAT_EQ(save.GetBestTimer("Level01", 12.5f), 12.5f);
  EXPECT_FLOAT_EQ(save.GetPlayerTimer("Level01"), 0);
  EXPECT_FALSE(store().HasKey("sounds_enabled"));
  EXPECT_TRUE(SaveManager::LoadBool("sounds_enabled", true));
  EXPECT_EQ(store().GetInt("sounds_enabled", -1), 1);  // created by the read
}

TEST_F(SaveManagerTest, BooleansCountOnlyOneAsTrue) {
  // Only a stored 1 means true. Another number reads as false, even where the default is true.
  store().SetInt("vibro_enabled", 2);
  EXPECT_FALSE(SaveManager::LoadBool("vibro_enabled", true));
  SaveManager::SaveBool("vibro_enabled", true);
  EXPECT_TRUE(SaveManager::LoadBool("vibro_enabled", false));
}

TEST_F(SaveManagerTest, LoadTimeKeepsTheFirstDefaultAndBadTextIsReplacedByTheDefaultOnce) {
  DateTime first{1000}, second{2000}, third{3000};
  EXPECT_EQ(SaveManager::LoadTime("coins_free_next_time", first), first);
  EXPECT_EQ(SaveManager::LoadTime("coins_free_next_time", second), first);
  EXPECT_EQ(store().GetString("coins_free_next_time"), "1000");
  for (bool asText : {true, false}) {  // text that is no number, or a value of another type
    if (asText) {
      store().SetString("coins_free_next_time", "soon");
    } else {
      store().SetInt("coins_free_next_time", 5);
    }
    LogCapture log;
    EXPECT_EQ(SaveManager::LoadTime("coins_free_next_time", second), second);
    // A different default on the second read shows that the first one was saved: 2000 comes back,
    // not 3000, and only the first read logs a line.
    EXPECT_EQ(SaveManager::LoadTime("coins_free_next_time", third), second);
    EXPECT_EQ(store().GetString("coins_free_next_time"), "2000");
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

TEST_F(SaveManagerTest, KeysAreWholeAndNumbered) {
  save.LevelPlayed("Level1");
  save.LevelPlayed("Level1");
  // Level1 is the beginning of Level10, so this shows that the counts are kept under the whole
  // name.
  save.LevelPlayed("Level10");
  EXPECT_EQ(save.LevelPlayedTimes("Level1"), 2);
  EXPECT_EQ(save.LevelPlayedTimes("Level10"), 1);
  EXPECT_EQ(store().GetInt("level_played_Level1"), 2);
  save.SetMaxSurvival(2, 7);
  save.SetSurvivalUpgradeLevel(0, 3);
  EXPECT_EQ(store().GetInt("survival_max_2"), 7);
  EXPECT_EQ(store().GetInt("survival_upgrade_0"), 3);
  save.SetPlayerTimer("Level1", 9.5f);
  save.SetBestTimer("Level1", 9.5f);
  EXPECT_FLOAT_EQ(store().GetFloat("player_timer_Level1"), 9.5f);
  EXPECT_FLOAT_EQ(save.GetBestTimer("Level1", 20), 9.5f);
}

TEST_F(SaveManagerTest, PlayCountsSaturateAtTheIntMaximum) {
  store().SetInt("level_played_Level1", std::numeric_limits<int>::max() - 1);
  save.LevelPlayed("Level1");
  // The first call reaches the maximum and this one must stay there; adding one more would
  // overflow a signed int, which is undefined.
  save.LevelPlayed("Level1");
  EXPECT_EQ(save.LevelPlayedTimes("Level1"), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace klonkaro
