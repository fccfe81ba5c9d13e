// The whole campaign from a fresh store, as a player finishes it: the autopilot plays each level,
// moves on through NEXT LEVEL after a win and plays a lost level again through RESTART. And each
// level on its own from a fresh store, from starts a few frames apart: the fights hold no chance,
// so the moment the autopilot takes over is what meets the enemies' turns at another point.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "scenarios/harness_client.h"
#include "scenarios/harness_session.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::HarnessSession;
using testing::TempDir;

constexpr int kLevels = 24;
constexpr int kChapterLevels = 8;  // each chapter ends on its boss
const std::string kResult = "CampaignUI/Result/Pane/";
const std::string kLevelMenuContinue = "CampaignUI/ModeMenu/Modes/Safe/LevelsContainer/Levels/Continue";
constexpr int kMaxTries = 6;          // per level; a level lost this often is not winnable
constexpr double kFightSeconds = 90;  // the longest fight a level may take
constexpr double kPollSeconds = 2;    // between looks at the store
constexpr int kResultPolls = 30;      // one second each: the slow motion and the result's reveal
constexpr int kStarts = 8;            // per level, each kStartFrames after the one before
constexpr int kStartFrames = 3;
constexpr int kStartsToWin = 6;  // well over two in three

std::string LevelName(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "Level%02d", level);
  return name;
}

class Campaign {
 public:
  explicit Campaign(const std::string& dataDir, const std::vector<std::string>& args = {})
      : game_(dataDir, args) {}

  json Send(const json& command) {
    json answer = game_.Send(command);
    EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
    return answer;
  }
  json Store() { return game_.Send({{"cmd", "store"}})["values"]; }

  // From the loading screen through the campaign card to the first level, as a new player goes.
  void OpenFirstLevel() {
    for (const json& step : {
             json{{"cmd", "seconds"}, {"t", 1.5}},
             json{{"cmd", "tap"}, {"path", "CampaignUI/Loading/Continue"}},
             json{{"cmd", "key"}, {"key", "D"}, {"down", true}},
             json{{"cmd", "seconds"}, {"t", 0.2}},
             json{{"cmd", "key"}, {"key", "D"}, {"down", false}},
             json{{"cmd", "seconds"}, {"t", 2.5}},
             json{{"cmd", "tap"},
                  {"path", "CampaignUI/ModeMenu/Modes/Safe/TitleContainer/Chooser/Cards/Campaign"}},
             json{{"cmd", "frames"}, {"n", 5}},
             json{{"cmd", "tap"}, {"path", kLevelMenuContinue}},
             json{{"cmd", "frames"}, {"n", 5}},
         })
      Send(step);
  }

  // The developers' shortcut (Shift+N, in a --dev run) on to the next level.
  void SkipLevel() {
    for (const json& step : {
             json{{"cmd", "key"}, {"key", "LeftShift"}, {"down", true}},
             json{{"cmd", "key"}, {"key", "N"}, {"down", true}},
             json{{"cmd", "frames"}, {"n", 2}},
             json{{"cmd", "key"}, {"key", "N"}, {"down", false}},
             json{{"cmd", "frames"}, {"n", 2}},
             json{{"cmd", "key"}, {"key", "LeftShift"}, {"down", false}},
             json{{"cmd", "frames"}, {"n", 3}},
         })
      Send(step);
  }

  int Played(int level) { return Store().value("level_played_levels/" + LevelName(level), 0); }

  // The level the campaign shows, or "" while none is loaded.
  std::string Stage() {
    json paths = game_.Send({{"cmd", "find"}, {"component", "LevelStage"}})["paths"];
    return paths.is_array() && paths.size() == 1 ? paths[0].get<std::string>() : "";
  }

  // Runs the fight on until the level records an end; true when it is won.
  bool Fight(int level) {
    const int played = Played(level);
    const int completed = Store().value("completed_levels", 0);
    for (double t = 0; t < kFightSeconds; t += kPollSeconds) {
      Send({{"cmd", "seconds"}, {"t", kPollSeconds}});
      if (Played(level) > played) return Store().value("completed_levels", 0) > completed;
    }
    ADD_FAILURE() << LevelName(level) << " lasted over " << kFightSeconds << " s";
    return false;
  }

  // Taps the button once it is shown and takes taps.
  bool TapWhenShown(const std::string& path) {
    for (int i = 0; i < kResultPolls; ++i) {
      game_.Send({{"cmd", "seconds"}, {"t", 1}});
      if (game_.Send({{"cmd", "tap"}, {"path", path}}).value("ok", false)) return true;
    }
    ADD_FAILURE() << path << " never took a tap";
    return false;
  }

  // Taps the button, once it is shown and takes taps, until `level` is on the stage with a player
  // not yet knocked out.
  bool TapInto(const std::string& path, int level) {
    const std::string stage = "levels/" + LevelName(level);
    for (int i = 0; i < kResultPolls; ++i) {
      game_.Send({{"cmd", "seconds"}, {"t", 1}});
      if (!game_.Send({{"cmd", "tap"}, {"path", path}}).value("ok", false)) continue;
      game_.Send({{"cmd", "frames"}, {"n", 5}});
      json health = game_.Send({{"cmd", "get"},
                                {"path", stage + "/Player/Body"},
                                {"component", "ActorBody"},
                                {"field", "health"}});
      if (Stage() == stage && health.value("value", 0) > 0) return true;
    }
    ADD_FAILURE() << path << " never led to " << stage << " (on " << Stage() << ")";
    return false;
  }

 private:
  HarnessSession game_;
};

TEST(FullCampaignScenario, TheAutopilotFinishesAllLevelsFromAFreshStoreRetryingLostOnes) {
  TempDir dir;
  Campaign game(dir.path());
  game.OpenFirstLevel();
  game.Send({{"cmd", "autopilot"}, {"on", true}});
  ASSERT_EQ(game.Stage(), "levels/Level01");

  int tries[kLevels + 1] = {};
  std::string note;
  for (int level = 1; level <= kLevels; ++level) {
    bool won = false;
    while (!won && tries[level] < kMaxTries) {
      ++tries[level];
      won = game.Fight(level);
      if (!won && tries[level] < kMaxTries) {
        ASSERT_TRUE(game.TapInto(kResult + "Restart", level));
      }
    }
    ASSERT_TRUE(won) << LevelName(level) << " lost " << kMaxTries << " times";
    note += " " + std::to_string(level) + ":" + std::to_string(tries[level]);
    if (level == kLevels) break;
    if (level % kChapterLevels != 0) {
      ASSERT_TRUE(game.TapInto(kResult + "Next", level + 1));
    } else {  // a chapter's end offers no next level: the level menu goes on to the next chapter
      ASSERT_TRUE(game.TapWhenShown(kResult + "Menu"));
      ASSERT_TRUE(game.TapInto(kLevelMenuContinue, level + 1));
    }
  }
  std::printf("Tries per level:%s\n", note.c_str());
  RecordProperty("tries", note);

  // The winning times are what the levels' master times are set just under.
  const json store = game.Store();
  EXPECT_EQ(store.value("completed_levels", 0), kLevels) << store.dump();
  std::string times;
  for (int level = 1; level <= kLevels; ++level) {
    const std::string key = "levels/" + LevelName(level);
    EXPECT_EQ(store.value("level_played_" + key, 0), tries[level]) << LevelName(level);
    const double time = store.value("player_timer_" + key, 0.0);
    EXPECT_GT(time, 0) << LevelName(level) << " won without a time";
    char entry[32];
    std::snprintf(entry, sizeof entry, " %d:%.2f", level, time);
    times += entry;
  }
  std::printf("Winning times per level:%s\n", times.c_str());
  RecordProperty("times", times);
}

class LevelStartsScenario : public ::testing::TestWithParam<int> {};

TEST_P(LevelStartsScenario, TheAutopilotWinsTheLevelFromAlmostEveryStart) {
  const int level = GetParam();
  int wins = 0;
  std::string lost;
  for (int start = 0; start < kStarts; ++start) {
    TempDir dir;
    Campaign game(dir.path(), {"--dev"});
    game.OpenFirstLevel();
    for (int skipped = 1; skipped < level; ++skipped) game.SkipLevel();
    ASSERT_EQ(game.Stage(), "levels/" + LevelName(level));
    if (start > 0) game.Send({{"cmd", "frames"}, {"n", start * kStartFrames}});
    game.Send({{"cmd", "autopilot"}, {"on", true}});
    if (game.Fight(level))
      ++wins;
    else
      lost += " " + std::to_string(start * kStartFrames);
  }
  EXPECT_GE(wins, kStartsToWin) << LevelName(level) << " won from " << wins << " of " << kStarts
                                << " starts; lost after frames:" << lost;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelStartsScenario, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return LevelName(info.param); });

}  // namespace
}  // namespace klonkaro
