// A survival run through real taps only, the autopilot fighting: the survival
// container from the title's chooser, world 1 played to its end with the first card taken at
// every skill offer, the result, then the menu again with world 2 selected and an upgrade bought
// with the coins earned.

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

const std::string kSurvival = "CampaignUI/ModeMenu/Modes/Safe/SurvivalContainer/Panel/";
const std::string kCard = "CampaignUI/HUD/Survival/Skills/Row/Cards/Sample[1]";
const std::string kResult = "CampaignUI/Result/Pane/";
constexpr int kRunSeconds = 240;

json Tap(const std::string& path) {
  return {{"cmd", "tap"}, {"path", path}};
}
json Seconds(double t) {
  return {{"cmd", "seconds"}, {"t", t}};
}
json TextOf(const std::string& path) {
  return {{"cmd", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}};
}

TEST(SurvivalScenario, WorldOnePlayedToItsEndThenAnUpgradeBought) {
  std::vector<json> script = {Seconds(1.5),
                              Tap("CampaignUI/Loading/Continue"),
                              {{"cmd", "frames"}, {"n", 5}},
                              Seconds(3),
                              {{"cmd", "key"}, {"key", "D"}, {"down", true}},
                              Seconds(0.3),
                              {{"cmd", "key"}, {"key", "D"}, {"down", false}},
                              Seconds(4),
                              Tap("CampaignUI/ModeMenu/Modes/Safe/TitleContainer/Chooser/Cards/Survival"),
                              Seconds(1)};
  auto ask = [&](json command) {  // the index of its answer
    script.push_back(std::move(command));
    return script.size() - 1;
  };
  const size_t firstWorld = ask(TextOf(kSurvival + "World/Title"));
  const size_t upgradesLocked = ask({{"cmd", "get"}, {"path", kSurvival + "Upgrades/Locked"}});
  const size_t start = ask(Tap(kSurvival + "Start"));
  script.push_back({{"cmd", "frames"}, {"n", 5}});
  const size_t stage = ask({{"cmd", "find"}, {"component", "SurvivalSpawner"}});
  script.push_back({{"cmd", "autopilot"}, {"on", true}});
  // Every second a tap where the first card shows; most find no offer and are refused.
  const size_t firstPlayTap = script.size();
  for (int i = 0; i < kRunSeconds; ++i) {
    script.push_back(Seconds(1));
    script.push_back(Tap(kCard));
  }
  const size_t lastPlayTap = script.size();
  const size_t verdict = ask(TextOf(kResult + "HeaderSurvival/Bottom"));
  const size_t collected = ask({{"cmd", "get"}, {"path", kResult + "Earnings/Collected"}});
  const size_t afterRun = ask({{"cmd", "store"}});
  ask(Tap(kResult + "Menu"));
  script.push_back(Seconds(1));
  const size_t secondWorld = ask(TextOf(kSurvival + "World/Title"));
  ask(Tap(kSurvival + "Upgrades/Power"));
  const size_t afterUpgrade = ask({{"cmd", "store"}});

  TempDir dir;
  // A player who has bought all the health there is (5): one of 1 falls to the first stray punch,
  // which makes the autopilot's run a matter of luck.
  std::ofstream(dir.path() + "/store.json")
      << R"({"floats":{},"ints":{"survival_upgrade_0":5},"klonkaro-store":1,"strings":{}})";
  auto run = RunHarness(script, dir.path(), "--seed 3 --size 1280x720");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.answers.size(), script.size() + 1) << run.errors;
  int offersTaken = 0;
  for (size_t i = 0; i < run.answers.size(); ++i) {
    const bool playTap = i >= firstPlayTap && i < lastPlayTap && script[i]["cmd"] == "tap";
    if (playTap) {
      offersTaken += run.answers[i].value("ok", false) ? 1 : 0;
      continue;
    }
    ASSERT_TRUE(run.answers[i].value("ok", false)) << i << ": " << run.answers[i].dump();
  }
  EXPECT_EQ(run.answers[firstWorld]["value"], "WORLD 1");
  EXPECT_TRUE(run.answers[upgradesLocked]["object"].value("active", false)) << "no run finished yet";
  EXPECT_TRUE(run.answers[start].value("ok", false));
  EXPECT_EQ(run.answers[stage]["paths"], json::array({"World1"}));
  EXPECT_GE(offersTaken, 6) << "a card taken after each of the six waves";
  EXPECT_EQ(run.answers[verdict]["value"], "COMPLETED");
  EXPECT_TRUE(run.answers[collected]["object"].value("active", false));
  const json& store = run.answers[afterRun]["values"];
  EXPECT_EQ(store.value("survival_max_0", 0), 6) << store.dump();
  EXPECT_EQ(store.value("survival_played", 0), 1);
  const int earned = store.value("coins", 0);
  ASSERT_GE(earned, 300);
  EXPECT_EQ(run.answers[secondWorld]["value"], "WORLD 2") << "the menu moves on to the next world";
  const json& upgraded = run.answers[afterUpgrade]["values"];
  EXPECT_EQ(upgraded.value("survival_upgrade_1", 1), 2);
  EXPECT_EQ(upgraded.value("coins", 0), earned - 300);
}

}  // namespace
}  // namespace klonkaro
