// The first campaign level played by the autopilot from a fresh start, through the level menu,
// and the progress it leaves in the store.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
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

// The boot and the road to the first level, as a player taps it.
std::vector<json> ToTheFirstLevel() {
  return {
      {{"cmd", "seconds"}, {"t", 1.5}},
      {{"cmd", "tap"}, {"path", "CampaignUI/Loading/Continue"}},
      {{"cmd", "key"}, {"key", "D"}, {"down", true}},
      {{"cmd", "seconds"}, {"t", 0.2}},
      {{"cmd", "key"}, {"key", "D"}, {"down", false}},
      {{"cmd", "seconds"}, {"t", 2.5}},
      {{"cmd", "tap"}, {"path", "CampaignUI/ModeMenu/Modes/Safe/TitleContainer/Chooser/Cards/Campaign"}},
      {{"cmd", "frames"}, {"n", 5}},
      {{"cmd", "tap"}, {"path", "CampaignUI/ModeMenu/Modes/Safe/LevelsContainer/Levels/Continue"}},
      {{"cmd", "frames"}, {"n", 5}},
      {{"cmd", "autopilot"}, {"on", true}},
  };
}

// FNV-1a over the path and local pose of every object under `object` carrying a Rigidbody, as the
// harness's dump with fields writes them; `bodies` counts them.
void HashPoses(const json& object, const std::string& path, uint64_t& hash, int& bodies) {
  const std::string here = path + "/" + object.value("name", "");
  const json* pose = nullptr;
  bool body = false;
  for (const json& c : object["components"]) {
    if (c["type"] == "Transform") pose = &c["fields"];
    body |= c["type"] == "Rigidbody";
  }
  if (body && pose) {
    ++bodies;
    for (char ch : here + (*pose)["localPosition"].dump() + (*pose)["localRotation"].dump())
      hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
  }
  if (object.contains("children"))
    for (const json& child : object["children"]) HashPoses(child, here, hash, bodies);
}

struct Poses {
  uint64_t hash = 14695981039346656037ull;
  int bodies = 0;
};

Poses PosesOf(const json& dump) {
  Poses p;
  for (const json& root : dump["roots"]) HashPoses(root, "", p.hash, p.bodies);
  return p;
}

// The first level fought by the autopilot from one seed ends with every body where it ended the
// first time.
TEST(CampaignScenario, ASeededFightEndsInTheSamePosesEveryRun) {
  std::vector<json> script = ToTheFirstLevel();
  const size_t start = script.size();
  script.push_back({{"cmd", "dump"}, {"fields", true}});
  script.push_back({{"cmd", "seconds"}, {"t", 10}});
  const size_t end = script.size();
  script.push_back({{"cmd", "dump"}, {"fields", true}});
  std::vector<Poses> starts, ends;
  for (int run = 0; run < 2; ++run) {
    TempDir dir;
    auto answers = RunHarness(script, dir.path(), "--seed 7");
    ASSERT_EQ(answers.exitCode, 0) << answers.errors;
    ASSERT_EQ(answers.answers.size(), script.size() + 1) << answers.errors;
    for (auto& a : answers.answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
    starts.push_back(PosesOf(answers.answers[start]));
    ends.push_back(PosesOf(answers.answers[end]));
  }
  EXPECT_GT(starts[0].bodies, 3);  // more than one fighter's body and hands
  EXPECT_EQ(ends[0].bodies, ends[1].bodies);
  EXPECT_NE(starts[0].hash, ends[0].hash) << "the fight moved nothing: the hash would miss a drift";
  EXPECT_EQ(starts[0].hash, starts[1].hash);
  EXPECT_EQ(ends[0].hash, ends[1].hash);
}

const char* kNextLevel = "CampaignUI/Result/Pane/Next";
constexpr double kLevelSeconds = 25;  // the first chapter's fights, their slow motion and earnings

// Two fingers lifted from NEXT LEVEL in one frame are one press; then the autopilot plays on
// through NEXT LEVEL to the chapter's boss, which the first chapter ends on.
TEST(CampaignScenario, TwoFingersOnNextLevelMoveOneLevelOnThroughTheFirstChapter) {
  TempDir probeDir;
  std::vector<json> probe = ToTheFirstLevel();
  probe.push_back({{"cmd", "seconds"}, {"t", kLevelSeconds}});
  probe.push_back({{"cmd", "rect"}, {"path", kNextLevel}});
  auto where = RunHarness(probe, probeDir.path());
  ASSERT_EQ(where.exitCode, 0) << where.errors;
  const json& rect = where.answers.at(probe.size() - 1);
  ASSERT_TRUE(rect.value("ok", false)) << rect.dump();
  const double x = rect["rect"][0].get<double>() + rect["rect"][2].get<double>() / 2;
  const double y = rect["rect"][1].get<double>() + rect["rect"][3].get<double>() / 2;

  TempDir dir;
  std::vector<json> script = ToTheFirstLevel();
  script.push_back({{"cmd", "seconds"}, {"t", kLevelSeconds}});
  for (int id : {1, 2})
    script.push_back({{"cmd", "touch"}, {"id", id}, {"x", x}, {"y", y}, {"phase", "down"}});
  script.push_back({{"cmd", "frames"}, {"n", 2}});
  for (int id : {1, 2}) script.push_back({{"cmd", "touch"}, {"id", id}, {"x", x}, {"y", y}, {"phase", "up"}});
  std::vector<size_t> stages;  // the answer that names each level played after a NEXT LEVEL
  for (int level = 2; level <= 8; ++level) {
    if (level > 2) script.push_back({{"cmd", "tap"}, {"path", kNextLevel}});
    script.push_back({{"cmd", "frames"}, {"n", 5}});
    stages.push_back(script.size());
    script.push_back({{"cmd", "find"}, {"component", "LevelStage"}});
    script.push_back({{"cmd", "seconds"}, {"t", kLevelSeconds}});
  }
  script.push_back({{"cmd", "store"}});
  auto run = RunHarness(script, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.answers.size(), script.size() + 1) << run.errors;
  for (auto& a : run.answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
  for (size_t i = 0; i < stages.size(); ++i) {
    char level[32];
    std::snprintf(level, sizeof level, "levels/Level%02zu", i + 2);
    EXPECT_EQ(run.answers[stages[i]]["paths"], json::array({level}));
  }
  const json& store = run.answers[script.size() - 1]["values"];
  EXPECT_EQ(store.value("completed_levels", 0), 8) << store.dump();  // the boss won too
  for (int level = 1; level <= 8; ++level) {
    char key[48];
    std::snprintf(key, sizeof key, "level_played_levels/Level%02d", level);
    EXPECT_EQ(store.value(key, 0), 1) << key;
  }
}

}  // namespace
}  // namespace klonkaro
