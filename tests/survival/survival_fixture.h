/*
 * Builds survival scenes as JSON text and drives them by ticking a World by hand. The builders
 * nest: Wave records joined by commas go into SurvivalWorld, and the resulting worlds go to Load
 * or Start, which register them as templates and then load the scene that lists them. Start also
 * begins a run. The helpers for the stage, the cards and the enemies look at the live scene, so
 * Load or Start has to come first.
 */
#pragma once
// A Game scene cut down to survival: the managers, the HUD's wave bar, banner and card row, and a
// result screen with its collected and bonus lines. Worlds are added per test as templates
// "templates/W0".. and listed in the survival manager's stages; enemies are bare bodies of team 1
// that the tests knock out by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/result_screen.h"
#include "economy/coins_manager.h"
#include "fighters/actor_body.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "session/game.h"
#include "session/game_shell.h"
#include "session/save_manager.h"
#include "survival/skill_card.h"
#include "survival/skill_ui.h"
#include "survival/survival_manager.h"
#include "survival/survival_spawner.h"

namespace klonkaro::testing {

// For 2 worlds the list is "@templates/W0", "@templates/W1"; for 0 it is empty. A value starting
// with #/ is a path from the top of the scene, so renaming an object means changing each path
// through it, also those the tests pass to Find. The card row starts inactive, which OfferShown
// reads as no offer.
inline std::string SurvivalScene(int worlds) {
  std::string stages;
  for (int i = 0; i < worlds; ++i)
    stages += (i ? ", " : "") + std::string("\"@templates/W") + std::to_string(i) + "\"";
  return R"({"objects": [
  { "name": "Modes", "components": [ { "type": "GameModesController", "survivalManager": "#/Modes/Survival",
      "survival": "#/Modes/SurvivalMode" } ],
    "children": [
      { "name": "Survival", "components": [ { "type": "SurvivalManager", "stages": [)" +
         stages + R"(] } ] },
      { "name": "SurvivalMode", "components": [ { "type": "StageGameMode", "survival": "#/Modes/Survival" } ] } ] },
  { "name": "Managers", "components": [ { "type": "GameManager" }, { "type": "SaveManager" },
      { "type": "TimeManager" }, { "type": "CoinsManager" } ] },
  { "name": "HUD", "children": [
      { "name": "Wave", "components": [ { "type": "WaveUI", "fillTempBar": "#/HUD/Wave/Temp", "fillBar": "#/HUD/Wave/Fill",
          "currentLevelLabel": "#/HUD/Wave/Current", "nextLevelLabel": "#/HUD/Wave/Next" } ],
        "children": [ { "name": "Temp", "components": [ { "type": "Image" } ] },
          { "name": "Fill", "components": [ { "type": "Image" } ] },
          { "name": "Current", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
          { "name": "Next", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] } ] },
      { "name": "Banner", "components": [ { "type": "RectTransform" }, { "type": "WaveAnim", "bgPane": "#/HUD/Banner/Bg",
          "slidePane": "#/HUD/Banner/Slide", "slideCanvasGroup": "#/HUD/Banner/Slide", "label": "#/HUD/Banner/Slide" } ],
        "children": [ { "name": "Bg", "components": [ { "type": "RectTransform" } ] },
          { "name": "Slide", "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup" }, { "type": "Text" },
              { "type": "LabelUI" } ] } ] },
      { "name": "Skills", "components": [ { "type": "SkillUI", "skillCardSample": "#/HUD/Skills/Row/Card",
          "row": "#/HUD/Skills/Row" } ],
        "children": [ { "name": "Row", "active": false, "children": [
          { "name": "Card", "components": [ { "type": "Button" },
              { "type": "SkillCard", "button": "#/HUD/Skills/Row/Card", "titleLabel": "#/HUD/Skills/Row/Card/Title" } ],
            "children": [ { "name": "Title", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] } ] } ] } ] } ] },
  { "name": "UI", "components": [ { "type": "GameUI", "result": "#/UI/Result" } ],
    "children": [
      { "name": "Result", "components": [ { "type": "ResultScreen", "earnings": "#/UI/Result/Earnings",
          "headerSurvival": { "topLabel": "#/UI/Result/Header/Top", "bottomLabel": "#/UI/Result/Header/Bottom",
                              "container": "#/UI/Result/Header" },
          "restartButton": "#/UI/Result/Restart", "menuButton": "#/UI/Result/Menu" } ],
        "children": [
          { "name": "Header", "children": [
              { "name": "Top", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
              { "name": "Bottom", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] } ] },
          { "name": "Earnings", "components": [ { "type": "EarningsUI", "survivalCollected": "#/UI/Result/Earnings/Collected",
              "survivalBonus": "#/UI/Result/Earnings/Bonus" } ],
            "children": [
              { "name": "Collected", "active": false, "components": [ { "type": "EarningItem" } ] },
              { "name": "Bonus", "active": false, "components": [ { "type": "EarningItem" } ] } ] },
          { "name": "Restart", "components": [ { "type": "Button" }, { "type": "GameButton", "isVibro": false } ] },
          { "name": "Menu", "components": [ { "type": "Button" }, { "type": "GameButton", "isVibro": false } ] } ] } ] }
]})";
}

// A world of the given waves (JSON records) around a player of 3 health, with `skills` (JSON
// fields of a SkillManager) when not empty.
inline std::string SurvivalWorld(const std::string& waves, const std::string& skills = "") {
  // Inside a template a #/ path starts below the root: #/Player is the child of World.
  std::string children = R"({ "name": "Player", "components": [ { "type": "Rigidbody" },
      { "type": "ActorBody", "health": 3 }, { "type": "PlayerAssigner" }, { "type": "TargetablePlayer" } ] })";
  // The fields are spliced in after the type and a comma, so an empty text has to skip the whole
  // child or the JSON would break.
  if (!skills.empty())
    children += R"(, { "name": "Skills", "components": [ { "type": "SkillManager", )" + skills + " } ] }";
  return R"({"name": "World", "components": [ { "type": "SurvivalSpawner", "spawnDistance": 4, "waves": [)" +
         waves + R"(] }, { "type": "LevelStage", "player": "#/Player" } ], "children": [ )" + children +
         " ] }";
}

// Without an enemy the template list is empty while the amount stays as asked.
inline std::string Wave(int amount, bool isBoss = false, bool withEnemy = true) {
  return std::string(R"({ "isBoss": )") + (isBoss ? "true" : "false") + R"(, "interval": 0.5, "amount": )" +
         std::to_string(amount) + R"(, "templates": [)" + (withEnemy ? R"("@templates/Enemy")" : "") + "] }";
}

// Bare fields without braces round them, because SurvivalWorld puts them inside the SkillManager
// component.
inline constexpr const char* kTwoSkills =
    R"("SkillsNum": 2, "configs": [ { "displayName": "LIFE", "skillType": "Life", "value": 1 },
      { "displayName": "COINS", "skillType": "InstantCoins", "value": 10 } ])";

class SurvivalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before any scene is loaded, so no component starts on another store.
    Prefs::UseMemory();
    // The ActorBody sits on a child, not on the template's root. It is kinematic, so gravity does
    // not pull it from where it was spawned; team 1 is what Enemies looks for.
    world.Service<Content>().AddTemplate("templates/Enemy",
                                         R"({"name": "Enemy", "children": [ { "name": "Body", "components": [
          { "type": "Rigidbody", "isKinematic": true }, { "type": "ActorBody", "health": 1, "team": 1 } ] } ] })");
  }
  // The worlds W0.. and the scene listing them.
  void Load(const std::vector<std::string>& worlds) {
    auto& content = world.Service<Content>();
    for (size_t i = 0; i < worlds.size(); ++i)
      content.AddTemplate("templates/W" + std::to_string(i), worlds[i]);
    content.AddTemplate("scenes/Game", SurvivalScene(static_cast<int>(worlds.size())));
    world.LoadSceneNow("Game");
    Frames(2);
  }
  // The same with a survival run started.
  void Start(const std::vector<std::string>& worlds) {
    // A scene that is only loaded has no current stage; LoadSurvival is what makes stage() usable.
    Load(worlds);
    GameShell::current->LoadSurvival();
    Frames(2);
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
  // Adding 0.5 before the cast rounds to the nearest tick: 1.9 s at 0.05 is 38 ticks, and a
  // quotient a hair below 38 would otherwise be cut to 37.
  void Seconds(double s, double dt = 0.05) { Frames(static_cast<int>(s / dt + 0.5), dt); }
  SurvivalSpawner& stage() { return *SurvivalManager::current->currentStage; }
  // A body with no health left is passed over, so an empty list means nobody is standing, even if
  // knocked-out bodies remain in the world.
  std::vector<ActorBody*> Enemies() {
    std::vector<ActorBody*> alive;
    for (ActorBody* body : world.FindObjectsOfType<ActorBody>())
      if (body->team == 1 && body->health > 0) alive.push_back(body);
    return alive;
  }
  // Enemies returns a list of its own, so knocking bodies out does not disturb the loop. With 4
  // alive a count of 2 leaves 2; a count above the number alive takes them all.
  void KnockOut(int count) {
    for (ActorBody* body : Enemies())
      if (count-- > 0) body->Damage(body->health);
  }
  // The null checks let this be asked before a SkillUI or its row is there. activeInHierarchy is
  // also false when a parent of the row is hidden.
  bool OfferShown() {
    SkillUI* row = SkillUI::current.get();
    return row && row->row && row->row->activeInHierarchy();
  }
  // Goes through the button's click as a finger would. at() throws when there is no such card, so
  // the test fails instead of reading past the list.
  void TapCard(size_t index) { SkillUI::current->cards.at(index)->button->OnPointerClick({}); }
  SaveManager& save() { return *Game::save; }
  World world;
};

}  // namespace klonkaro::testing
