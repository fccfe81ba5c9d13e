/*
 * Shows a six-row table cut from a league of 100 and checks which places it covers and how its
 * rows mark changes. Scores go into the store by save index, with the player at 0, and each
 * activation of the table reads them again. The marks compare with the data cached by the previous
 * showing, so a test has to show the table once before it can expect any.
 */
#include "arena/league_leaderboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/league_leaderboard_item.h"
#include "arena/league_manager.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

namespace klonkaro {
namespace {

// Builds the JSON of one table row. The label paths are absolute, such as "#/Table/R3/Place", so
// the row works only as a child of Table. The difference labels and arrows start inactive; one
// that is shown was switched on by the row itself.
std::string Row(int i) {
  const std::string p = "#/Table/R" + std::to_string(i);
  return R"({ "name": "R)" + std::to_string(i) + R"(", "components": [ { "type": "LeagueLeaderboardItem",
      "placeLabel": ")" +
         p + R"(/Place", "scoreLabel": ")" + p + R"(/Score", "placeDiffLabel": ")" + p +
         R"(/PlaceDiff", "scoreDiffLabel": ")" + p + R"(/ScoreDiff", "positivePlaceDiff": ")" + p +
         R"(/Rise", "negativePlaceDiff": ")" + p + R"(/Fall" } ], "children": [
      { "name": "Place", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
      { "name": "Score", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
      { "name": "PlaceDiff", "active": false, "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
      { "name": "ScoreDiff", "active": false, "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
      { "name": "Rise", "active": false }, { "name": "Fall", "active": false } ] })";
}

// A league of the player and 99 CPU rows (one colour word, 99 names), a table of six rows.
class LeagueLeaderboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::UseMemory();
    std::string names, rows;
    // Both lists are joined with a comma before every entry but the first, as JSON takes no
    // leading or trailing comma.
    for (int i = 1; i <= 99; ++i) names += (i > 1 ? ", \"N" : "\"N") + std::to_string(i) + "\"";
    for (int i = 0; i < 6; ++i) rows += (i ? ", " : "") + Row(i);
    world.Service<Content>().AddTemplate("scenes/Board", R"({"objects": [
      { "name": "League", "components": [ { "type": "LeagueManager", "names": [)" +
                                                             names + R"(],
          "colorSetups": [ { "colorNames": ["CPU"] } ] } ] },
      { "name": "Table", "active": false, "components": [ { "type": "LeagueLeaderboard" } ], "children": [)" +
                                                             rows + "] } ]}");
    world.LoadSceneNow("Board");
  }
  // CPU row i scores 1000 - 10 i, the player `player`.
  void Scores(int player) {
    // Every save index is written, which leaves no score to random seeding. CPU scores run from
    // 990 down to 10 in steps of ten, so CPU row i stands at place i when the player is below it
    // and at i + 1 when the player is above.
    LeagueManager::SaveScore(0, player);
    for (int i = 1; i <= 99; ++i) LeagueManager::SaveScore(i, 1000 - 10 * i);
  }
  // The table fills itself on activation, and activating an active object would change nothing, so
  // it is switched off first.
  void ShowTable() {
    world.Find("Table")->SetActive(false);
    world.Find("Table")->SetActive(true);
  }
  std::string Text(int row, const char* label) {
    return world.Find("Table/R" + std::to_string(row) + "/" + label)->GetComponent<ui::Text>()->text;
  }
  bool Shown(int row, const char* child) {
    return world.Find("Table/R" + std::to_string(row) + "/" + child)->activeSelf();
  }
  std::vector<std::string> Places() {
    std::vector<std::string> out;
    for (int i = 0; i < 6; ++i) out.push_back(Text(i, "Place"));
    return out;
  }
  World world;
};

// The window starts three places above the player unless that runs over an end. From place 2 it
// would start at -1 and is held at 1; from place 100 it would end at 102 and is moved back to 95
// to 100.
TEST_F(LeagueLeaderboardTest, TheWindowCentresOnThePlayerAndEndsAtTheLastPlace) {
  Scores(985);  // between the first and the second CPU row: place 2
  ShowTable();
  EXPECT_EQ(Places(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  Scores(0);  // last of 100
  ShowTable();
  EXPECT_EQ(Places(), (std::vector<std::string>{"95", "96", "97", "98", "99", "100"}));
  // CPU rows 1 to 49 score 510 or more and stand above 505, which makes this place 50.
  Scores(505);  // place 50: three above, two below
  ShowTable();
  EXPECT_EQ(Places(), (std::vector<std::string>{"47", "48", "49", "50", "51", "52"}));
}

TEST_F(LeagueLeaderboardTest, RowsMarkTheirRiseAndFallSinceTheLastTable) {
  Scores(895);  // place 11: rows 8 to 13
  ShowTable();
  EXPECT_FALSE(Shown(3, "PlaceDiff")) << "the first table marks nothing";
  // Showing the table has also cached its data, the base for the differences below.
  EXPECT_EQ(LeagueLeaderboard::CachedData().GetPlayer()->place, 11);

  // Eight CPU rows remain above 915, so the window moves to places 6 to 11 and the player is again
  // in row 3.
  LeagueManager::SaveScore(0, 915);  // up to place 9
  LeagueManager::SaveScore(8, 919);  // CPU 8 (920, place 8) loses a point but keeps its place
  ShowTable();
  EXPECT_EQ(Text(3, "Place"), "9");
  EXPECT_TRUE(Shown(3, "PlaceDiff"));
  // The difference is the old place minus the new one, 11 - 9 = 2, so a positive number is a rise
  // although the place number fell.
  EXPECT_EQ(Text(3, "PlaceDiff"), "+2");
  EXPECT_TRUE(Shown(3, "Rise"));
  EXPECT_FALSE(Shown(3, "Fall"));
  EXPECT_EQ(Text(3, "ScoreDiff"), "+20");
  // CPU 9 was at place 9 and is now at 10.
  EXPECT_EQ(Text(4, "Place"), "10");
  // It was overtaken without losing a point: the place difference shows and the score difference
  // stays hidden.
  EXPECT_EQ(Text(4, "PlaceDiff"), "-1");
  EXPECT_TRUE(Shown(4, "Fall"));
  EXPECT_FALSE(Shown(4, "ScoreDiff"));
  // Row 2 is the reverse case, CPU 8 at place 8 with 919 after 920: a score mark but no place
  // mark.
  EXPECT_EQ(Text(2, "ScoreDiff"), "-1");
  EXPECT_FALSE(Shown(2, "PlaceDiff"));
}

}  // namespace
}  // namespace klonkaro
