// The first campaign level played by the autopilot from a fresh start, through the level menu,
// and the progress it leaves in the store.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "scenarios/harness_client.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::RunHarness;
using testing::TempDir;

constexpr int kPlayedCoins = 10;  // the Game scene's earning lines
constexpr int kCompletedCoins = 25;
constexpr int kMasteredCoins = 50;
constexpr float kLevel1Master = 0.66f;  // as assets/scenes/Game.json sets it

TEST(CampaignScenario, AutopilotWinsLevelOneAndTheStoreRecordsIt) {
  TempDir dir;
  auto run = RunHarness(
      {
          {{"cmd", "seconds"}, {"t", 1.5}},  // the loading screen's title move, then its continue button
          {{"cmd", "tap"}, {"path", "CampaignUI/Loading/Continue"}},
          // The first title keeps the menu hidden until the fighter moves; it is in about 2 s later.
          {{"cmd", "key"}, {"key", "D"}, {"down", true}},
          {{"cmd", "seconds"}, {"t", 0.2}},
          {{"cmd", "key"}, {"key", "D"}, {"down", false}},
          {{"cmd", "seconds"}, {"t", 2.5}},
          {{"cmd", "tap"}, {"path", "CampaignUI/ModeMenu/Modes/Safe/TitleContainer/Chooser/Cards/Campaign"}},
          {{"cmd", "frames"}, {"n", 5}},
          {{"cmd", "tap"}, {"path", "CampaignUI/ModeMenu/Modes/Safe/LevelsContainer/Levels/Continue"}},
          {{"cmd", "frames"}, {"n", 5}},
          {{"cmd", "find"}, {"component", "LevelStage"}},
          // Paths under the level's root, which is named after its resource, resolve as find wrote them.
          {{"cmd", "get"},
           {"path", "levels/Level01/Player/Body"},
           {"component", "ActorBody"},
           {"field", "health"}},
          {{"cmd", "autopilot"}, {"on", true}},
          {{"cmd", "seconds"}, {"t", 40}},  // the fight, its slow motion and every earning line
          {{"cmd", "store"}},
          {{"cmd", "log"}},
      },
      dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.answers.size(), 17u) << run.errors;
  for (auto& a : run.answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
  EXPECT_EQ(run.answers[10]["paths"], json::array({"levels/Level01"}));
  EXPECT_GT(run.answers[11]["value"].get<int>(), 0);
  const json& log = run.answers[15];
  ASSERT_NE(log.dump().find("Set state: EnemiesDead"), std::string::npos) << log.dump();
  // The mode's start and the first win go to analytics, one JSON line each in the data folder.
  std::vector<std::string> events;
  std::ifstream analytics(dir.path() + "/analytics.jsonl");
  for (std::string line; std::getline(analytics, line);) events.push_back(json::parse(line).at("name"));
  EXPECT_EQ(events, (std::vector<std::string>{"play_levels", "level_1_completed"}));

  const json& store = run.answers[14]["values"];
  EXPECT_EQ(store.value("completed_levels", 0), 1) << store.dump();
  EXPECT_EQ(store.value("level_played_levels/Level01", 0), 1);
  const float time = store.value("player_timer_levels/Level01", 0.0f);
  EXPECT_GT(time, 0);
  const bool mastered = time <= kLevel1Master;
  EXPECT_EQ(store.value("coins", 0), kPlayedCoins + kCompletedCoins + (mastered ? kMasteredCoins : 0));
}

}  // namespace
}  // namespace klonkaro
