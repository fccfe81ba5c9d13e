// A level lost for real, twice: the player stands still against three rivals. The result shows
// FAILED with the summary of the fight under the earning lines, and RESTART as its one way on.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "scenarios/harness_client.h"
#include "scenarios/harness_session.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::HarnessSession;
using testing::TempDir;

constexpr int kCompletedLevels = 17;  // the level menu's CONTINUE opens Level18, three rivals
const std::string kLevel = "levels/Level18";
const std::string kPane = "CampaignUI/Result/Pane/";
constexpr double kMaxFightSeconds = 120;

class Game {
 public:
  explicit Game(const std::string& dataDir) : game_(dataDir, {"--size", "1280x720", "--seed", "3"}) {}

  json Send(const json& command) {
    json answer = game_.Send(command);
    EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
    return answer;
  }
  void Seconds(double t) { Send({{"cmd", "seconds"}, {"t", t}}); }
  void Tap(const std::string& path) { Send({{"cmd", "tap"}, {"path", path}}); }
  // Drawn: active up to the root and not collapsed (a line not revealed has no height).
  bool Shown(const std::string& path) {
    const json answer = game_.Send({{"cmd", "rect"}, {"path", path}});
    return answer.value("ok", false) && answer["rect"][3].get<double>() > 1;
  }
  json Field(const std::string& path, const char* component, const char* field) {
    return Send({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
  }
  std::string Text(const std::string& path) { return Field(path, "Text", "text").get<std::string>(); }
  double Top(const std::string& path) {
    return Send({{"cmd", "rect"}, {"path", path}})["rect"][1].get<double>();
  }
  int Fighters() {
    return static_cast<int>(Send({{"cmd", "find"}, {"component", "ActorBody"}})["paths"].size());
  }

  void ToTheLevel() {
    Seconds(1.5);
    Tap("CampaignUI/Loading/Continue");
    Send({{"cmd", "key"}, {"key", "D"}, {"down", true}});
    Seconds(0.2);
    Send({{"cmd", "key"}, {"key", "D"}, {"down", false}});
    Seconds(2.5);
    Tap("CampaignUI/ModeMenu/Modes/Safe/TitleContainer/Chooser/Cards/Campaign");
    Seconds(0.1);
    Tap("CampaignUI/ModeMenu/Modes/Safe/LevelsContainer/Levels/Continue");
    Seconds(0.1);
  }
  // Stands still until the result is up and its lines revealed; false when the fight ran on.
  bool LoseStandingStill() {
    for (double t = 0; t < kMaxFightSeconds; t += 1) {
      Seconds(1);
      if (Shown(kPane + "Restart")) return true;
    }
    return false;
  }

 private:
  HarnessSession game_;
};

TEST(LevelLossScenario, TheFailedPaneSummarisesTheFightAndPutsRestartFirst) {
  TempDir dir;
  std::ofstream(dir.path() + "/store.json")
      << json{{"klonkaro-store", 1}, {"ints", {{"completed_levels", kCompletedLevels}}}}.dump();
  Game game(dir.path());
  game.ToTheLevel();
  ASSERT_EQ(game.Send({{"cmd", "find"}, {"component", "LevelStage"}})["paths"], json::array({kLevel}));
  const int rivals = game.Fighters() - 1;
  ASSERT_GT(rivals, 1);

  ASSERT_TRUE(game.LoseStandingStill());
  EXPECT_EQ(game.Text(kPane + "Header/Bottom"), "FAILED");
  const std::string knockedOut = game.Text(kPane + "Loss/KnockedOut/Value");
  const int down = std::stoi(knockedOut);
  EXPECT_GE(down, 0);
  EXPECT_LT(down, rivals);
  EXPECT_EQ(knockedOut, std::to_string(down) + " / " + std::to_string(rivals));
  EXPECT_EQ(game.Text(kPane + "Loss/Attempts/Value"), "1");
  const std::string cheer = game.Text(kPane + "Loss/Cheer");
  EXPECT_FALSE(cheer.empty());
  // The first play pays its line; the summary follows it.
  EXPECT_TRUE(game.Shown(kPane + "Earnings/Played"));
  const double firstLine = game.Top(kPane + "Earnings/Played");
  EXPECT_GT(game.Top(kPane + "Loss/KnockedOut"), firstLine);
  EXPECT_FALSE(game.Shown(kPane + "Next"));
  EXPECT_FALSE(game.Shown(kPane + "Menu"));
  EXPECT_EQ(game.Field(kPane + "Restart", "Image", "color"), game.Field(kPane + "Next", "Image", "color"));
  EXPECT_EQ(game.Field(kPane + "Restart", "RectTransform", "sizeDelta"),
            game.Field(kPane + "Next", "RectTransform", "sizeDelta"));

  // Played before: no earning line, the summary moves up into its place.
  game.Tap(kPane + "Restart");
  game.Seconds(0.5);
  ASSERT_TRUE(game.LoseStandingStill());
  EXPECT_EQ(game.Text(kPane + "Loss/Attempts/Value"), "2");
  EXPECT_FALSE(game.Shown(kPane + "Earnings/Played"));
  EXPECT_NEAR(game.Top(kPane + "Loss/KnockedOut"), firstLine, 1);
}

}  // namespace
}  // namespace klonkaro
