// The Game scene booted by the real program: the title hub on a fresh start, and the routing
// state kept across a restart.

#include <gtest/gtest.h>

#include <filesystem>

#include "scenarios/harness_client.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::RunHarness;
using testing::TempDir;

// Asks for one field of one component; the answer carries it under "value", which is where the
// checks below look.
json Get(const char* path, const char* component, const char* field) {
  return {{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}};
}

// The same questions are asked before and after the R key reloads the scene: answers 3 and 4 come
// from the first load, answers 9 to 17 from the second. The key is held for two frames and
// released, and three more frames pass before the state is read again.
TEST(BootScenario, FreshStartShowsTheHubAndRestartKeepsTheTitle) {
  TempDir dir;
  auto run = RunHarness(
      {
          {{"cmd", "seconds"}, {"t", 1.5}},  // the loading screen's title move, then its continue button
          {{"cmd", "tap"}, {"path", "CampaignUI/Loading/Continue"}},
          {{"cmd", "frames"}, {"n", 5}},
          Get("GameModes", "GameModesController", "levelIndex"),
          {{"cmd", "find"}, {"component", "GameModesController"}},
          {{"cmd", "key"}, {"key", "R"}, {"down", true}},
          {{"cmd", "frames"}, {"n", 2}},
          {{"cmd", "key"}, {"key", "R"}, {"down", false}},
          {{"cmd", "frames"}, {"n", 3}},
          Get("GameModes", "GameModesController", "levelIndex"),
          Get("GameModes", "GameModesController", "selectedStageMode"),
          {{"cmd", "find"}, {"component", "GameModesController"}},
          {{"cmd", "dump"}},
          {{"cmd", "log"}},
          {{"cmd", "find"}, {"component", "AdsManager"}, {"inactive", true}},
          {{"cmd", "find"}, {"component", "AnalyticsManager"}, {"inactive", true}},
          {{"cmd", "find"}, {"component", "ScoreManager"}, {"inactive", true}},
          {{"cmd", "find"}, {"component", "LeagueManager"}},
      },
      dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // 18 commands give 19 answers; with fewer, the fixed indices below would run past the end of the
  // list.
  ASSERT_EQ(run.answers.size(), 19u) << run.errors;
  // EXPECT rather than ASSERT, so one run reports all the commands that failed.
  for (auto& a : run.answers) EXPECT_TRUE(a.value("ok", false)) << a.dump();
  EXPECT_EQ(run.answers[3]["value"], -1);
  EXPECT_EQ(run.answers[9]["value"], -1);
  // The enum field is compared by its name, not by a number.
  EXPECT_EQ(run.answers[10]["value"], "None") << "no stage mode selected";
  // One controller survives the reload: the new scene's copy removed itself.
  EXPECT_EQ(run.answers[11]["paths"].size(), 1u) << run.answers[11].dump();
  std::string dump = run.answers[12].dump();
  // The escaped quotes are part of the search: they match the whole JSON string "HubStage" and not
  // a longer name that merely contains it.
  EXPECT_NE(dump.find("\"HubStage\""), std::string::npos);
  // This shows that the restart took place. Without it the checks on answers 9 to 11 could pass
  // with no reload at all, as levelIndex was -1 before the key too.
  EXPECT_NE(run.answers[13].dump().find("Used Restarter"), std::string::npos) << run.answers[13].dump();
  // So did the other surviving managers, and the controller's score table with it.
  EXPECT_EQ(run.answers[14]["paths"], json::array({"Ads"})) << run.answers[14].dump();
  // Comparing the whole array checks the count along with the path: a second copy left by the
  // reload would add an element and fail.
  EXPECT_EQ(run.answers[15]["paths"], json::array({"Analytics"})) << run.answers[15].dump();
  EXPECT_EQ(run.answers[16]["paths"], json::array({"GameModes/ArenaScore"})) << run.answers[16].dump();
  EXPECT_EQ(run.answers[17]["paths"], json::array({"Managers"})) << run.answers[17].dump();
}

// Goes on past the hub into the campaign, since starting a mode is what records "play_levels" in
// an ordinary run. A developer run that stopped at the hub would have no event to hold back.
TEST(BootScenario, DeveloperRunsSendNoAnalytics) {
  TempDir dir;
  auto run = RunHarness(
      {
          {{"cmd", "seconds"}, {"t", 1.5}},
          {{"cmd", "tap"}, {"path", "CampaignUI/Loading/Continue"}},
          {{"cmd", "frames"}, {"n", 5}},
          {{"cmd", "key"}, {"key", "D"}, {"down", true}},  // the first title's menu waits for a step
          {{"cmd", "seconds"}, {"t", 0.2}},
          {{"cmd", "key"}, {"key", "D"}, {"down", false}},
          {{"cmd", "seconds"}, {"t", 2.5}},
          {{"cmd", "tap"}, {"path", "CampaignUI/ModeMenu/Modes/Safe/TitleContainer/Chooser/Cards/Campaign"}},
          {{"cmd", "frames"}, {"n", 5}},
          {{"cmd", "tap"},
           {"path", "CampaignUI/ModeMenu/Modes/Safe/LevelsContainer/Levels/Continue"}},  // "play_levels"
          {{"cmd", "frames"}, {"n", 5}},
          Get("Ads", "AdsManager", "IsTimerEnabled"),
          {{"cmd", "log"}},
      },
      dir.path(), "--dev");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.answers.size(), 14u) << run.errors;
  // ASSERT here, because a tap that missed would leave the game short of the mode, and the later
  // checks for missing events would then mean nothing.
  for (auto& a : run.answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
  // The ad timer stands in as the sign that the mode was entered, so the silence checked next is
  // not just a menu left idle.
  EXPECT_EQ(run.answers[11]["value"], true) << "the mode started";
  EXPECT_EQ(run.answers[12].dump().find("analytics event"), std::string::npos) << run.answers[6].dump();
  // The file must not exist at all; an empty one would fail too.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/analytics.jsonl"));
}

}  // namespace
}  // namespace klonkaro
