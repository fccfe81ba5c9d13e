// A league match from a fresh store holding 1000 coins, by taps only with the autopilot fighting:
// unlock the league, find the first bet unaffordable and take the free coins, stake, win the match
// and see its result, then the store and the league table afterwards.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "scenarios/harness_client.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::RunHarness;
using testing::TempDir;

constexpr const char* kPanel = "CampaignUI/ModeMenu/Modes/Safe/ArenaContainer/Panel";
constexpr const char* kResult = "CampaignUI/ArenaResult/Pane";
constexpr int kBet = 50;    // the first bet button of assets/templates/ui/ModeMenu.json
constexpr int kFree = 100;  // the coins screen's free gift
constexpr int kBouts = 3;   // the league pane's rule option starts at "FIRST TO 3"

json Tap(const std::string& path) {
  return {{"cmd", "tap"}, {"path", path}};
}
json Seconds(double t) {
  return {{"cmd", "seconds"}, {"t", t}};
}
json Text(const std::string& path) {
  return {{"cmd", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}};
}

TEST(ArenaScenario, AutopilotWinsALeagueMatchFromTheMenuToTheResult) {
  TempDir dir;
  std::ofstream(dir.path() + "/store.json")
      // The free gift long due, as the coin counter's badge would otherwise start its first cool-down.
      << R"({"floats":{},"ints":{"coins":1000},"klonkaro-store":1,"strings":{"coins_free_next_time":"0"}})";
  const std::string panel = kPanel, result = kResult;
  std::vector<json> script = {
      Seconds(1.5),
      Tap("CampaignUI/Loading/Continue"),
      {{"cmd", "key"}, {"key", "D"}, {"down", true}},
      Seconds(0.2),
      {{"cmd", "key"}, {"key", "D"}, {"down", false}},
      Seconds(2.5),
      Tap("CampaignUI/ModeMenu/Modes/Safe/TitleContainer/Chooser/Cards/Arena"),
      Seconds(1),
      Tap(panel + "/Locked/Unlock"),
      Seconds(0.5),
      Tap(panel + "/Bets/Bet0"),  // 0 coins left: the coins screen opens
      Seconds(1),
      Tap("CampaignUI/CoinsScreen/Pane/Free/Claim"),
      Seconds(1),
      Tap("CampaignUI/CoinsScreen/Pane/Close"),
      Seconds(1),
      Tap(panel + "/Bets/Bet0"),
      Seconds(2),  // the input block, then the arena loads behind its title screen
      Tap("CampaignUI/ArenaTitle/Pane/Start"),
      {{"cmd", "autopilot"}, {"on", true}},
      Seconds(12 * kBouts),
      Text(result + "/PlayerResult"),
      Text(result + "/OpponentResult"),
      Text(result + "/ScoreDiff"),
      {{"cmd", "store"}},
      Tap(result + "/Continue"),
      Seconds(1),
      {{"cmd", "log"}},
  };
  for (int row = 0; row < 6; ++row)
    script.push_back(Text(panel + "/Table/Row" + std::to_string(row) + "/ScoreDiff"));
  auto run = RunHarness(script, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.answers.size(), script.size() + 1) << run.errors;
  for (auto& a : run.answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();

  const size_t results = 21;
  EXPECT_EQ(run.answers[results]["value"], "WIN");
  EXPECT_EQ(run.answers[results + 1]["value"], "DEFEATED");
  EXPECT_EQ(run.answers[results + 2]["value"], "+2");
  const json& store = run.answers[results + 3]["values"];
  EXPECT_EQ(store.value("league_unlocked", 0), 1);
  EXPECT_EQ(store.value("arena_played", 0), 1);
  EXPECT_EQ(store.value("player_score_0", -1), 2);
  EXPECT_EQ(store.value("coins", -1), kFree - kBet + 2 * kBet);
  const std::string log = run.answers[results + 6].dump();
  EXPECT_NE(log.find("Team 0 wins!"), std::string::npos) << log;

  // Back on the league pane, the player's row shows its two new points.
  bool marked = false;
  for (size_t row = 0; row < 6; ++row) marked |= run.answers[results + 7 + row]["value"] == "+2";
  EXPECT_TRUE(marked);
}

// Two people on one keyboard: red on the arrows walks right, blue on WASD walks left, until the
// quick preset's match of two one-hit bouts ends.
TEST(ArenaScenario, TwoPlayersOnTheKeyboardPlayAMatchToItsResult) {
  TempDir dir;
  const std::string pane = "CampaignUI/ModeMenu/Modes/Safe/Arena2Container/Panel", result = kResult;
  const std::vector<json> script = {
      Seconds(1.5),
      Tap("CampaignUI/Loading/Continue"),
      {{"cmd", "key"}, {"key", "D"}, {"down", true}},
      Seconds(0.2),
      {{"cmd", "key"}, {"key", "D"}, {"down", false}},
      Seconds(2.5),
      Tap("CampaignUI/ModeMenu/Modes/Safe/TitleContainer/Chooser/Cards/TwoPlayers"),
      Seconds(1),
      {{"cmd", "rect"}, {"path", pane + "/Rules/Time"}},
      {{"cmd", "rect"}, {"path", pane + "/Rules/Hands"}},
      {{"cmd", "rect"}, {"path", pane + "/Quick"}},
      Tap(pane + "/Quick"),
      Tap(pane + "/Start"),
      Seconds(1),
      Tap("CampaignUI/ArenaTitle/Pane/Start"),
      {{"cmd", "key"}, {"key", "RightArrow"}, {"down", true}},
      {{"cmd", "key"}, {"key", "A"}, {"down", true}},
      Seconds(40),
      Text(result + "/PlayerResult"),
      Text(result + "/OpponentResult"),
      {{"cmd", "find"}, {"component", "EarningItem"}},
      {{"cmd", "store"}},
  };
  auto run = RunHarness(script, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.answers.size(), script.size() + 1) << run.errors;
  for (size_t i = 0; i + 2 < run.answers.size(); ++i)
    ASSERT_TRUE(run.answers[i].value("ok", false)) << run.answers[i].dump();

  // The rule grid's second row lines up, and the presets stay below it.
  const json &time = run.answers[8]["rect"], &hands = run.answers[9]["rect"],
             &quick = run.answers[10]["rect"];
  EXPECT_NEAR(time[1].get<double>(), hands[1].get<double>(), 0.5) << time << " " << hands;
  EXPECT_GE(quick[1].get<double>(), hands[1].get<double>() + hands[3].get<double>()) << quick << " " << hands;

  const std::string red = run.answers[18]["value"], blue = run.answers[19]["value"];
  EXPECT_TRUE((red == "WIN" && blue == "DEFEATED") || (red == "DEFEATED" && blue == "WIN"))
      << red << " " << blue;
  EXPECT_EQ(run.answers[20]["paths"].dump().find("ArenaResult"), std::string::npos)
      << "no earnings between people: " << run.answers[20].dump();
  const json& store = run.answers[21]["values"];
  EXPECT_FALSE(store.contains("arena_played"));
  EXPECT_EQ(store.value("coins", 0), 0);
}

}  // namespace
}  // namespace klonkaro
