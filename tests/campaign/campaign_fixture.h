/*
 * Builds a small campaign world and gives the tests helpers to load a level, run its timer, end
 * the fight and step frames. Tests derive from the fixture and reach the pack, the save and the
 * result screen through the game's static pointers, which are usable once the scene has loaded. A
 * usual run is Play, then Finish, then checks on the saved values, the HUD text and the result
 * screen. Time passes only when a helper ticks the world.
 */
#pragma once
// A Game scene cut down to the campaign: four levels in two chapters, the managers, the HUD's
// time view and a result screen with its time row and three earning lines (10, 20 and 30 coins).

#include <gtest/gtest.h>

#include <string>

#include "campaign/level_pack.h"
#include "campaign/result_screen.h"
#include "campaign/time_view.h"
#include "campaign/ui_manager.h"
#include "economy/coins_manager.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "session/game.h"
#include "session/save_manager.h"
#include "session/time_manager.h"
#include "shell/game_manager.h"
#include "shell/game_modes_controller.h"
#include "ui/game_hud.h"
#include "ui/game_ui.h"

namespace klonkaro::testing {

// References starting with "#/" are object paths that begin at a root object of the scene, and "@"
// names a template. A level without a chapterName belongs to the chapter before it, so L0 and L1
// form ONE, L2 and L3 form TWO. The earning lines start inactive, so one that is seen active was
// shown by the code under test. A renamed object must be renamed in every path that leads to it.
inline constexpr const char* kCampaignScene = R"({"objects": [
  { "name": "Modes", "components": [ { "type": "GameModesController", "levelsPack": "#/Modes/Levels",
      "survivalManager": "#/Modes/Survival", "hub": "#/Modes/Hub", "survival": "#/Modes/SurvivalMode" } ],
    "children": [
      { "name": "Levels", "components": [ { "type": "LevelPack", "levels": [
          { "resourceName": "levels/L0", "bestTimer": 20, "chapterName": "ONE" },
          { "resourceName": "levels/L1", "bestTimer": 20 },
          { "resourceName": "levels/L2", "bestTimer": 15, "chapterName": "TWO", "isBoss": true },
          { "resourceName": "levels/L3", "bestTimer": 10, "isBonus": true } ] } ] },
      { "name": "Survival", "components": [ { "type": "SurvivalManager" } ] },
      { "name": "Hub", "components": [ { "type": "StageGameMode", "target": "@templates/HubStage" } ] },
      { "name": "SurvivalMode", "components": [ { "type": "StageGameMode", "survival": "#/Modes/Survival" } ] } ] },
  { "name": "Managers", "components": [ { "type": "GameManager" }, { "type": "SaveManager" },
      { "type": "TimeManager" }, { "type": "CoinsManager" }, { "type": "GameAchievements" } ] },
  { "name": "HUD", "components": [ { "type": "UIManager", "timer": "#/HUD/Time" },
      { "type": "GameHUD", "menuButtonEnlarged": "#/HUD/MenuEnlarged" } ],
    "children": [ { "name": "Time", "components": [ { "type": "Text", "color": [1, 1, 1, 1] },
        { "type": "TimeView", "label": "#/HUD/Time" } ] },
      { "name": "MenuEnlarged", "active": false } ] },
  { "name": "UI", "components": [ { "type": "GameUI", "result": "#/UI/Result" } ],
    "children": [
      { "name": "Result", "components": [ { "type": "ResultScreen", "earnings": "#/UI/Result/Earnings",
          "headerLevel": { "topLabel": "#/UI/Result/Header/Top", "bottomLabel": "#/UI/Result/Header/Bottom",
                           "container": "#/UI/Result/Header" },
          "nextLevelButton": "#/UI/Result/Next", "restartButton": "#/UI/Result/Restart",
          "menuButton": "#/UI/Result/Menu", "time": "#/UI/Result/Time" } ],
        "children": [
          { "name": "Time", "components": [ { "type": "Text", "color": [1, 1, 1, 1] },
              { "type": "TimeView", "label": "#/UI/Result/Time", "isDynamic": false } ] },
          { "name": "Header", "children": [
              { "name": "Top", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
              { "name": "Bottom", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] } ] },
          { "name": "Earnings", "components": [ { "type": "EarningsUI", "levelPlayed": "#/UI/Result/Earnings/Played",
              "levelCompleted": "#/UI/Result/Earnings/Completed", "levelMastered": "#/UI/Result/Earnings/Mastered" } ],
            "children": [
              { "name": "Played", "active": false, "components": [ { "type": "EarningItem", "amount": 10,
                  "coinsLabel": "#/UI/Result/Earnings/Played" }, { "type": "Text" }, { "type": "LabelUI" } ] },
              { "name": "Completed", "active": false, "components": [ { "type": "EarningItem", "amount": 20,
                  "coinsLabel": "#/UI/Result/Earnings/Completed" }, { "type": "Text" }, { "type": "LabelUI" } ] },
              { "name": "Mastered", "active": false, "components": [ { "type": "EarningItem", "amount": 30,
                  "coinsLabel": "#/UI/Result/Earnings/Mastered" }, { "type": "Text" }, { "type": "LabelUI" } ] } ] },
          { "name": "Next", "components": [ { "type": "Button" }, { "type": "GameButton", "isVibro": false } ] },
          { "name": "Restart", "components": [ { "type": "Button" }, { "type": "GameButton", "isVibro": false } ] },
          { "name": "Menu", "components": [ { "type": "Button" }, { "type": "GameButton", "isVibro": false } ] } ] } ] }
]})";

// Base fixture for the campaign tests; each test gets its own world with the scene loaded and
// nothing played yet.
class CampaignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the scene load, so the managers created by the scene find the memory store
    // already in place.
    Prefs::UseMemory();
    auto& content = world.Service<Content>();
    // The hub mode in the scene refers to this template, so it is registered before the scene is
    // loaded.
    content.AddTemplate("templates/HubStage", R"({"name": "HubStage"})");
    // The pack names its levels "levels/L0" and so on, while the content is registered with
    // "resources/" in front. The template's own name is "LevelL0", but tests look for a loaded
    // root named "levels/L0", after the resource.
    for (const char* l : {"L0", "L1", "L2", "L3"})
      content.AddTemplate(std::string("resources/levels/") + l,
                          std::string(R"({"name": "Level)") + l + "\"}");
    content.AddTemplate("scenes/Game", kCampaignScene);
    world.LoadSceneNow("Game");
    Frames(2);
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
  // Adding 0.5 rounds to the nearest frame count; a quotient just below a whole number would
  // otherwise lose a frame. For example, 18.5 s in steps of 0.25 gives 74 frames.
  void Seconds(double s, double dt = 0.05) { Frames(static_cast<int>(s / dt + 0.5), dt); }
  // Loads through the shell rather than the pack, then gives the load two frames to settle.
  void Play(int level) {
    GameShell::current->LoadLevel(level);
    Frames(2);
  }
  // Runs the timer for `seconds` of game time and ends the fight, then waits out the slow motion.
  void Finish(bool win, double seconds) {
    Frames(1);
    Game::time->StartTimer();
    // Steps of 0.25 are exact in binary, so 80 of them add up to exactly 20. Tests that compare a
    // run with a master time of 20 rely on this, so pass multiples of 0.25.
    Seconds(seconds, 0.25);
    pack().ShowLevelResult(win);
    Seconds(1.5);
  }
  // These accessors look the object up on each call and do not check for null, so they are valid
  // only after SetUp has loaded the scene.
  LevelPack& pack() { return *Game::modes->levelsPack; }
  SaveManager& save() { return *Game::save; }
  ResultScreen& result() { return *Game::ui->result; }
  std::string HudText() { return UIManager::current->timer->label->text; }
  GameObject& Obj(const char* path) { return *world.Find(path); }
  World world;
};

}  // namespace klonkaro::testing
