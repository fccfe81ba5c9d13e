/*
 * Gives the arena tests a small running game whose scene and templates come from JSON text. SetUp
 * registers that text with the world's Content service, loads the scene and ticks it twice, so a
 * test body starts on a scene that has already run. From there the test moves time forward itself
 * with Frames or Seconds, and acts on fighters with Fighter and KnockOut, which need an arena
 * stage to be loaded first. The arena rules and league scores are reached through static calls,
 * not through the world member.
 */
#pragma once
// A Game scene cut down to the arena: the mode controller with its match score table, the
// managers, a league of four CPU rows, a stage of two fighter slots and the HUD's score rows of
// three pips.

#include <gtest/gtest.h>

#include <string>

#include "arena/arena_rules.h"
#include "arena/arena_spawner.h"
#include "arena/arena_stage.h"
#include "arena/league_manager.h"
#include "fighters/actor_body.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "session/game.h"
#include "shell/game_manager.h"

namespace klonkaro::testing {

// A "#/" reference is a path of object names from the scene root, and an "@" reference names a
// template registered in SetUp. Renaming an object therefore means changing the references here
// and the paths in the tests, such as UI/Result/Player/Place. The Pane starts inactive so that a
// test can set the coin balance before enabling it. Bet100 has no place requirement while Bet300
// asks for place 3, which lets the tests compare a free bet with a locked one. Two names and two
// color names allow four combinations.
inline constexpr const char* kArenaScene = R"({"objects": [
  { "name": "Modes", "components": [ { "type": "GameModesController", "arena": "#/Modes/ArenaMode",
      "arenaScore": "#/Modes/ArenaScore", "hub": "#/Modes/Hub" } ],
    "children": [
      { "name": "Hub", "components": [ { "type": "StageGameMode", "target": "@templates/HubStage" } ] },
      { "name": "ArenaMode", "components": [ { "type": "StageGameMode", "target": "@templates/ArenaStage" } ] },
      { "name": "ArenaScore", "components": [ { "type": "ScoreManager", "useSettingOverwrite": false } ] } ] },
  { "name": "Managers", "components": [ { "type": "GameManager" }, { "type": "SaveManager" },
      { "type": "TimeManager" }, { "type": "CoinsManager" },
      { "type": "LeagueManager", "playerColor": "#d55e00", "player2Color": "#56b4e9", "names": ["BOB", "MAX"],
        "colorSetups": [ { "color": "#009e73", "colorNames": ["GREEN", "MINT"] } ] } ] },
  { "name": "UI", "components": [ { "type": "GameUI", "coins": "#/UI/Coins", "blocker": "#/UI/Blocker",
      "arenaResult": "#/UI/Result" } ],
    "children": [
      { "name": "Coins", "active": false, "components": [ { "type": "CoinsScreen" } ] },
      { "name": "Blocker", "active": false },
      { "name": "Result", "active": false, "components": [ { "type": "ArenaResultUI", "player": "#/UI/Result/Player",
          "opponent": "#/UI/Result/Opponent", "scoreDiffLabel": "#/UI/Result/Diff", "earnings": "#/UI/Result/Earnings",
          "playerResultLabel": "#/UI/Result/PlayerResult", "opponentResultLabel": "#/UI/Result/OpponentResult" } ],
        "children": [
          { "name": "Player", "components": [ { "type": "LeagueLeaderboardItem", "placeLabel": "#/UI/Result/Player/Place" } ],
            "children": [ { "name": "Place", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] } ] },
          { "name": "Opponent", "components": [ { "type": "LeagueLeaderboardItem", "placeLabel": "#/UI/Result/Opponent/Place" } ],
            "children": [ { "name": "Place", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] } ] },
          { "name": "Diff", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
          { "name": "PlayerResult", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
          { "name": "OpponentResult", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
          { "name": "Earnings", "active": false, "components": [ { "type": "EarningsUI", "arenaVictory": "#/UI/Result/Earnings/Victory" } ],
            "children": [ { "name": "Victory", "active": false, "components": [ { "type": "EarningItem" } ] } ] } ] } ] },
  { "name": "Pane", "active": false, "components": [ { "type": "ArenaUI", "matchmake": ["#/Pane/Bet100", "#/Pane/Bet300"],
      "unlockButton": "#/Pane/Unlock", "locked": "#/Pane/Locked" } ],
    "children": [
      { "name": "Unlock", "components": [ { "type": "Button" }, { "type": "GameButton", "isVibro": false } ] },
      { "name": "Locked" },
      { "name": "Bet100", "components": [ { "type": "Button" }, { "type": "MatchmakeButton", "button": "#/Pane/Bet100", "bet": 100 } ] },
      { "name": "Bet300", "components": [ { "type": "Button" }, { "type": "MatchmakeButton", "button": "#/Pane/Bet300",
          "bet": 300, "leaguePlaceRequired": 3, "lockedView": "#/Pane/Bet300/Locked", "availableView": "#/Pane/Bet300/Open" } ],
        "children": [ { "name": "Locked" }, { "name": "Open" } ] } ] },
  { "name": "HUD", "components": [ { "type": "ArenaPlayersUI", "players": ["#/HUD/P0", "#/HUD/P1"],
      "scoredPlayerLabel": "#/HUD/Scorer", "scoredLabel": "#/HUD/Says" } ],
    "children": [
      { "name": "Scorer", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
      { "name": "Says", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
      { "name": "P0", "components": [ { "type": "ArenaPlayerScoreUI", "playerNameLabel": "#/HUD/P0/Name",
          "items": ["#/HUD/P0/A", "#/HUD/P0/B", "#/HUD/P0/C"] } ],
        "children": [ { "name": "Name", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
          { "name": "A", "components": [ { "type": "ScoreItemUI", "fill": "#/HUD/P0/A/Fill" } ], "children": [ { "name": "Fill" } ] },
          { "name": "B", "components": [ { "type": "ScoreItemUI", "fill": "#/HUD/P0/B/Fill" } ], "children": [ { "name": "Fill" } ] },
          { "name": "C", "components": [ { "type": "ScoreItemUI", "fill": "#/HUD/P0/C/Fill" } ], "children": [ { "name": "Fill" } ] } ] },
      { "name": "P1", "components": [ { "type": "ArenaPlayerScoreUI", "playerNameLabel": "#/HUD/P1/Name",
          "items": ["#/HUD/P1/A", "#/HUD/P1/B", "#/HUD/P1/C"] } ],
        "children": [ { "name": "Name", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
          { "name": "A", "components": [ { "type": "ScoreItemUI", "fill": "#/HUD/P1/A/Fill" } ], "children": [ { "name": "Fill" } ] },
          { "name": "B", "components": [ { "type": "ScoreItemUI", "fill": "#/HUD/P1/B/Fill" } ], "children": [ { "name": "Fill" } ] },
          { "name": "C", "components": [ { "type": "ScoreItemUI", "fill": "#/HUD/P1/C/Fill" } ], "children": [ { "name": "Fill" } ] } ] } ] }
]})";

// A fighter reduced to what the referee reads: a body under a painted, steered root.
inline constexpr const char* kFighter = R"({"name": "Fighter", "components": [
    { "type": "ActorController", "useOuterInput": true }, { "type": "Painter" } ],
  "children": [ { "name": "Body", "components": [ { "type": "ActorBody", "health": 9 } ] } ]})";

// Base fixture for tests that play through the arena. GoogleTest builds a new instance for each
// test, so objects changed by one test do not reach the next.
class ArenaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the scene load, so no component starts up on a different store.
    Prefs::UseMemory();
    // These rules are shared by the whole process, so they are set again for each test; otherwise
    // values changed by one test would carry over into the next.
    ArenaRules::Get() = {2, false, 1, 1.0f, HandsBlock::None};
    // The templates belong to this world's Content, so they must be registered again for each new
    // world, and before the load that refers to them.
    auto& content = world.Service<Content>();
    content.AddTemplate("templates/HubStage", R"({"name": "HubStage"})");
    content.AddTemplate("templates/Fighter", kFighter);
    // The player and CPU templates are the same Fighter, so a test can knock out either side in
    // the same way. Teams 0 and 1 start at x = -3 and x = 3, 6 units apart.
    content.AddTemplate("templates/ArenaStage", R"({"name": "ArenaStage", "components": [
        { "type": "ArenaStage" },
        { "type": "ArenaSpawner", "playerTemplate": "@templates/Fighter", "cpuTemplate": "@templates/Fighter",
          "sets": [ { "team": 0, "spawnPosition": [-3, 0, 0] }, { "team": 1, "spawnPosition": [3, 0, 0] },
                    { "team": 2, "spawnPosition": [0, 0, 3] } ] } ]})");
    content.AddTemplate("scenes/Game", kArenaScene);
    // The name is given without its folder: "Game" loads the template registered as "scenes/Game".
    world.LoadSceneNow("Game");
    // Two ticks let the loaded components start and update before the test body touches them.
    Frames(2);
  }
  void Frames(int n) {
    // A fixed step of one sixtieth of a second makes the timing independent of how fast the
    // machine runs the test.
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }
  // The cast drops any fraction of a frame and the extra frame makes up for it, so at least s
  // seconds pass. Seconds(1.5) runs 90 + 1 = 91 frames, slightly more than asked, which matters
  // when a test checks just before a deadline.
  void Seconds(double s) { Frames(static_cast<int>(s * 60) + 1); }
  // The unchecked cast relies on the scene's Managers object holding a GameManager as the current
  // shell.
  GameManager& gm() { return static_cast<GameManager&>(*GameShell::current); }
  // Dereferenced without a check, so call it only once an arena stage has been loaded.
  ArenaStage& stage() { return *ArenaStage::current; }
  // Searches the stage on every call instead of keeping a body, since the fighters of one bout may
  // be gone in the next. Empty references are skipped.
  ActorBody& Fighter(int team) {
    for (const Ref<ActorBody>& body : stage().actors)
      if (body && body->team == team) return *body;
    // A missing team ends the test with a message that names it, instead of a null dereference.
    throw std::runtime_error("no fighter of team " + std::to_string(team));
  }
  // Deals exactly the health the body has left, so it also works on a fighter that was hurt
  // before: 9 left means a hit of 9, and 4 left a hit of 4.
  void KnockOut(int team) { Fighter(team).Damage(Fighter(team).health); }
  // Player 5, the CPU rows 1..4 at 2, 4, 6, 8: the player is third of five.
  void MiddleLeague() {
    // Row 0 is the player. Changing this score alone moves the player through the table: with 3
    // instead of 5, the rows at 4, 6 and 8 are ahead and the player is fourth.
    LeagueManager::SaveScore(0, 5);
    for (int cpu = 1; cpu <= 4; ++cpu) LeagueManager::SaveScore(cpu, cpu * 2);
  }
  World world;
};

}  // namespace klonkaro::testing
