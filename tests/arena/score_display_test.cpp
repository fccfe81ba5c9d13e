/*
 * Loads one JSON scene holding a score manager, a lobby text score and a match HUD, then checks
 * what the displays show. Points go in through the manager, one frame runs, and the tests read
 * back text and rectangles from the world. The player list, the current arena score and the
 * rotation flag are static, so they outlive a single test. The fixture sets the first two before
 * each test, and the rotation test puts the flag back itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "arena/arena_spawner.h"
#include "arena/score_manager.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/camera_border.h"
#include "session/game.h"

namespace klonkaro {
namespace {

// The lobby's text score for teams 0 to 2, and a match HUD with its landscape and portrait places.
constexpr const char* kScene = R"({"objects": [
  { "name": "Score", "components": [ { "type": "ScoreManager", "useSettingOverwrite": false, "targetScore": 3 } ] },
  { "name": "Lobby", "components": [ { "type": "ScoreUI", "labels": [ { "team": 0, "label": "#/Lobby/T0" },
      { "team": 1, "label": "#/Lobby/T1" }, { "team": 2, "label": "#/Lobby/T2" } ] } ],
    "children": [ { "name": "T0", "components": [ { "type": "Text", "text": "x" } ] },
                  { "name": "T1", "components": [ { "type": "Text", "text": "x" } ] },
                  { "name": "T2", "components": [ { "type": "Text", "text": "x" } ] } ] },
  { "name": "Hud", "components": [ { "type": "RectTransform" }, { "type": "ArenaPlayersUI", "container": "#/Hud/Block",
      "containerHorizontal": "#/Hud/Wide", "containerVertical": "#/Hud/Tall", "scoredLabel": "#/Hud/Says", "players": ["#/Hud/P0", "#/Hud/P1"] } ],
    "children": [
      { "name": "Block", "components": [ { "type": "RectTransform" } ] },
      { "name": "Wide", "components": [ { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
          "anchoredPosition": [0, -40], "sizeDelta": [1000, 170] } ] },
      { "name": "Tall", "components": [ { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
          "anchoredPosition": [0, -200], "sizeDelta": [900, 170] } ] },
      { "name": "P0", "components": [ { "type": "ArenaPlayerScoreUI" } ] },
      { "name": "P1", "components": [ { "type": "ArenaPlayerScoreUI" } ] },
      { "name": "Says", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] } ] }
]})";

class ScoreDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two players match the two entries P0 and P1 in the HUD, and they are in place before the
    // scene creates it.
    ArenaSpawner::players = {LeaguePlayer{}, LeaguePlayer{}};
    world.Service<Content>().AddTemplate("scenes/Score", kScene);
    world.LoadSceneNow("Score");
    // Has to follow the scene load, because score() looks up the "Score" object and dereferences
    // the result without a check.
    Game::arenaScore = score();
    world.Tick(1.0 / 60);
  }
  ScoreManager* score() { return world.Find("Score")->GetComponent<ScoreManager>(); }
  std::string Text(const char* path) { return world.Find(path)->GetComponent<ui::Text>()->text; }
  // One frame follows the whole batch rather than each point, so tests see the display as it
  // stands after the last point.
  void Points(int team, int n) {
    for (int i = 0; i < n; ++i) score()->HandleScore(team);
    world.Tick(1.0 / 60);
  }
  World world;
};

// The target is 3, so team 0 is one point short at 2 and gets the "!", then the winner text at 3.
// The "x" authored in each label must be gone even for a team that never scored.
TEST_F(ScoreDisplayTest, LobbyScoreMarksMatchPointAndTheWinner) {
  EXPECT_EQ(Text("Lobby/T0"), "");
  Points(0, 2);
  Points(1, 1);
  EXPECT_EQ(Text("Lobby/T0"), "2!");
  EXPECT_EQ(Text("Lobby/T1"), "1");
  EXPECT_EQ(Text("Lobby/T2"), "") << "no points, no entry";
  Points(0, 1);
  EXPECT_EQ(Text("Lobby/T0"), "WINNER\n3");
}

// With a required lead of 2, a score of 3 to 2 is no win, yet the banner matches because 3 equals
// the target. At 4 to 2 the lead is enough, but 4 no longer equals 3, so the banner falls back to
// "SCORES".
TEST_F(ScoreDisplayTest, BannerSaysWinsExactlyAtTheTarget) {
  score()->requiredAdvantage = 2;
  Points(1, 2);
  Points(0, 3);
  EXPECT_FALSE(score()->IsWinner(0));
  EXPECT_EQ(Text("Hud/Says"), "WINS!") << "the banner compares with the target, not with the win";
  Points(0, 1);
  EXPECT_TRUE(score()->IsWinner(0));
  EXPECT_EQ(Text("Hud/Says"), "SCORES") << "a win above the target";
}

// The block takes its place from "Wide" (y -40) or "Tall" (y -200, width 900). The EXPECT checks
// do not leave the test on failure, so the flag is set back to false either way.
TEST_F(ScoreDisplayTest, TurningTheScreenMovesTheBlockWithinAFrame) {
  auto& block = *world.Find("Hud/Block")->GetComponent<ui::RectTransform>();
  EXPECT_EQ(block.anchoredPosition().y, -40);
  CameraBorder::isRotated = true;
  world.Tick(1.0 / 60);
  EXPECT_EQ(block.anchoredPosition().y, -200);
  EXPECT_EQ(block.sizeDelta().x, 900);
  CameraBorder::isRotated = false;
  world.Tick(1.0 / 60);
  EXPECT_EQ(block.anchoredPosition().y, -40);
}

}  // namespace
}  // namespace klonkaro
