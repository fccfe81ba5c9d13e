// The developers' shortcuts on the real game: the keys work only in a --dev run, and the hidden
// tap target on the coin icon pays out on its eleventh tap, in any run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/harness_client.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::RunHarness;
using testing::TempDir;

// A button of the unfinished modes; its active flag tells whether the menu shows them.
const std::string kWipStart = "CampaignUI/ModeMenu/Modes/Safe/ArenaContainer/Panel/Start";

// One full key stroke as four commands: held for two frames so that the game sees it down, then
// released, with five frames for its effect to settle before the next command.
std::vector<json> Press(const char* key) {
  return {{{"cmd", "key"}, {"key", key}, {"down", true}},
          {{"cmd", "frames"}, {"n", 2}},
          {{"cmd", "key"}, {"key", key}, {"down", false}},
          {{"cmd", "frames"}, {"n", 5}}};
}

// Plays one script twice, with and without the flag, so the second pass shows that the same keys
// do nothing in an ordinary run.
TEST(DeveloperShortcutsScenario, KeysAddCoinsAndJumpToALevelOnlyInDeveloperRuns) {
  for (bool dev : {true, false}) {
    std::vector<json> script = {{{"cmd", "seconds"}, {"t", 1.5}},
                                {{"cmd", "tap"}, {"path", "CampaignUI/Loading/Continue"}},
                                {{"cmd", "frames"}, {"n", 5}}};
    // M comes twice to show that the coins add up, 100 for each press. The level jump comes last,
    // and the store is read after it.
    for (const char* key : {"M", "M", "Alpha1"})
      for (json& c : Press(key)) script.push_back(c);
    script.push_back({{"cmd", "store"}});
    script.push_back({{"cmd", "find"}, {"component", "LevelStage"}});
    // A new folder for each pass; a shared one would carry the 200 coins of the developer run into
    // the ordinary one.
    TempDir dir;
    auto run = RunHarness(script, dir.path(), dev ? "--dev" : "");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.answers.size(), script.size() + 1) << run.errors;
    // Counted from the end of the script: 3 opening commands, 3 strokes of 4 and 2 questions make
    // 17, so the store is answer 15 and the find answer 16.
    const json& store = run.answers[script.size() - 2]["values"];
    const json& levels = run.answers[script.size() - 1]["paths"];
    if (dev) {
      EXPECT_EQ(store.value("coins", 0), 200);
      // Level names count from 1 and indices from 0, so index 3 is Level04.
      EXPECT_EQ(levels, json::array({"levels/Level04"})) << "the level of index 3";
    } else {
      EXPECT_EQ(store.value("coins", 0), 0);
      EXPECT_TRUE(levels.empty());
    }
  }
}

TEST(DeveloperShortcutsScenario, ProgressKeysTheRecordingSwitchAndTheWipe) {
  std::vector<json> script = {{{"cmd", "seconds"}, {"t", 1.5}},
                              {{"cmd", "tap"}, {"path", "CampaignUI/Loading/Continue"}},
                              {{"cmd", "frames"}, {"n", 5}},
                              {{"cmd", "log"}}};
  auto press = [&](const char* key) {
    for (json& c : Press(key)) script.push_back(c);
  };
  // Returns the position of the command just added, which is also the position of its answer, so
  // the checks need no hand-counted numbers.
  auto ask = [&](json command) {
    script.push_back(std::move(command));
    return script.size() - 1;
  };
  press("I");
  const size_t allLevels = ask({{"cmd", "store"}});
  press("O");
  const size_t oneLess = ask({{"cmd", "store"}});
  press("H");
  const size_t hiderLog = ask({{"cmd", "log"}});
  press("C");
  const size_t wiped = ask({{"cmd", "store"}});

  TempDir dir;
  auto run = RunHarness(script, dir.path(), "--dev");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.answers.size(), script.size() + 1) << run.errors;
  // The default of -1 keeps a missing key from passing for a real count.
  EXPECT_EQ(run.answers[allLevels]["values"].value("completed_levels", -1), 24) << "every level of the pack";
  EXPECT_EQ(run.answers[oneLess]["values"].value("completed_levels", -1), 23);
  EXPECT_NE(run.answers[hiderLog].dump().find("RecorderHider: True"), std::string::npos)
      << run.answers[hiderLog].dump();
  // After the wipe the key itself is gone, not set back to 0.
  EXPECT_FALSE(run.answers[wiped]["values"].contains("completed_levels"));
}

// Asks the same two questions after the tenth tap and after the eleventh, so the payout is pinned
// to the eleventh and not to an earlier one.
TEST(DeveloperShortcutsScenario, TheEleventhTapOnTheCoinIconPaysShowsTheUnfinishedModesAndReloads) {
  std::vector<json> script = {{{"cmd", "seconds"}, {"t", 1.5}},
                              {{"cmd", "tap"}, {"path", "CampaignUI/Loading/Continue"}},
                              {{"cmd", "frames"}, {"n", 5}}};
  auto tap = [&] {
    script.push_back({{"cmd", "tap"}, {"path", "CampaignUI/TopBar/CoinsPanel/Icon"}});
    script.push_back({{"cmd", "frames"}, {"n", 2}});
  };
  for (int i = 0; i < 10; ++i) tap();
  // 3 opening commands and 10 taps of 2 commands each put this store read at 23 and the button's
  // state at 24.
  const size_t afterTen = script.size();
  script.push_back({{"cmd", "store"}});
  script.push_back({{"cmd", "get"}, {"path", kWipStart}});
  tap();
  // Five more frames let the reload finish, so that the path resolves in the new menu.
  script.push_back({{"cmd", "frames"}, {"n", 5}});
  const size_t afterEleven = script.size();
  script.push_back({{"cmd", "store"}});
  script.push_back({{"cmd", "get"}, {"path", kWipStart}});

  TempDir dir;
  auto run = RunHarness(script, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.answers.size(), script.size() + 1) << run.errors;
  for (size_t i = 0; i < script.size(); ++i) ASSERT_TRUE(run.answers[i].value("ok", false)) << i;
  EXPECT_EQ(run.answers[afterTen]["values"].value("coins", 0), 0);
  // The defaults are opposite in the two checks, true here and false after the eleventh tap, so an
  // answer without the active flag fails either one.
  EXPECT_FALSE(run.answers[afterTen + 1]["object"].value("active", true));
  EXPECT_EQ(run.answers[afterEleven]["values"].value("coins", 0), 1000);
  EXPECT_TRUE(run.answers[afterEleven + 1]["object"].value("active", false))
      << "the menu, loaded again, shows the unfinished modes";
}

}  // namespace
}  // namespace klonkaro
