#include <gtest/gtest.h>

#include "campaign/level_pack.h"
#include "platform/core/log.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "shell/game.h"
#include "shell/game_manager.h"
#include "shell/game_modes_controller.h"
#include "shell/game_utils.h"
#include "shell/save_manager.h"
#include "ui/game_hud.h"

namespace klonkaro {
namespace {

constexpr const char* kScene = R"({"objects": [
  { "name": "Modes", "components": [ { "type": "GameModesController", "levelsPack": "#/Modes/Levels",
      "survivalManager": "#/Modes/Survival", "hub": "#/Modes/Hub", "survival": "#/Modes/SurvivalMode" } ],
    "children": [
      { "name": "Levels", "components": [ { "type": "LevelPack", "levels": [
          { "resourceName": "levels/L0", "bestTimer": 10 }, { "resourceName": "levels/L1", "bestTimer": 10 },
          { "resourceName": "levels/L2", "bestTimer": 10 } ] } ] },
      { "name": "Survival", "components": [ { "type": "SurvivalManager" } ] },
      { "name": "Hub", "components": [ { "type": "StageGameMode", "target": "@templates/HubStage" } ] },
      { "name": "SurvivalMode", "components": [ { "type": "StageGameMode", "survival": "#/Modes/Survival" } ] } ] },
  { "name": "Managers", "components": [ { "type": "GameManager" }, { "type": "SaveManager" }, { "type": "TimeManager" } ] },
  { "name": "UI", "components": [ { "type": "GameUI" } ] }
]})";

class RoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::UseMemory();
    GameModesController::ResetRouting();
    GameHUD::SetState(GameHUD::State::TimeLevel);
    auto& content = world.Service<Content>();
    content.AddTemplate("templates/HubStage", R"({"name": "HubStage"})");
    for (const char* l : {"L0", "L1", "L2"})
      content.AddTemplate(std::string("resources/levels/") + l, std::string(R"({"name": "Level)") + l + "\"}");
    content.AddTemplate("scenes/Game", kScene);
    world.LoadSceneNow("Game");
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }
  // Which stage or level the current load started.
  std::string Started() const {
    for (GameObject* root : world.roots())
      for (const char* name : {"HubStage", "levels/L0", "levels/L1", "levels/L2"})
        if (root->name() == name) return name;
    return "nothing";
  }
  GameManager& gm() { return *GameManager::current; }
  World world;
};

TEST_F(RoutingTest, FirstBootStartsTheHubTitle) {
  EXPECT_EQ(Started(), "HubStage");
  EXPECT_EQ(GameHUD::state(), GameHUD::State::HUB);
  EXPECT_TRUE(Game::modes->IsTitle());
}

TEST_F(RoutingTest, LevelRestartAndNextLevel) {
  gm().LoadLevel(1);
  EXPECT_EQ(GameHUD::state(), GameHUD::State::TimeLevel);
  Frames(2);
  EXPECT_EQ(Started(), "levels/L1");
  gm().RestartScene();
  Frames(2);
  EXPECT_EQ(Started(), "levels/L1");
  gm().LoadNextLevel();
  Frames(2);
  EXPECT_EQ(Started(), "levels/L2");
  EXPECT_EQ(GameModesController::CurrentLevelIndex(), 2);
}

TEST_F(RoutingTest, SurvivalSticksUntilALevelOrTheTitle) {
  gm().LoadLevel(0);
  Frames(2);
  gm().LoadSurvival();
  Frames(2);
  EXPECT_TRUE(Game::modes->IsSurvivalSelected());
  EXPECT_EQ(GameHUD::state(), GameHUD::State::SurvivalWaves);
  EXPECT_EQ(Started(), "nothing");  // survival worlds place themselves
  gm().RestartScene();
  Frames(2);
  EXPECT_TRUE(Game::modes->IsSurvivalSelected());
  gm().LoadLevel(2);  // clears the selected mode
  Frames(2);
  EXPECT_EQ(Started(), "levels/L2");
  EXPECT_FALSE(Game::modes->IsStageModeSelected());
  Game::modes->SetLevelIndex(-1);  // the title button
  gm().RestartScene();
  Frames(2);
  EXPECT_EQ(Started(), "HubStage");
}

TEST_F(RoutingTest, HubAndBallAndTheSurvivingController) {
  GameModesController* first = Game::modes.get();
  gm().LoadHub();
  Frames(2);
  EXPECT_EQ(Started(), "HubStage");
  EXPECT_EQ(Game::modes.get(), first);
  int controllers = 0;
  for (auto* c : world.FindObjectsOfType<GameModesController>()) controllers += c != nullptr;
  EXPECT_EQ(controllers, 1);
  gm().LoadBall();
  EXPECT_EQ(GameHUD::state(), GameHUD::State::None);
  Frames(2);
  EXPECT_EQ(Started(), "HubStage");  // the ball changes no routing
}

TEST_F(RoutingTest, LevelOutsideThePackFallsBackToTheTitle) {
  LogCapture log;
  gm().LoadLevel(7);
  Frames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "level 7 is outside the pack of 3"));
  EXPECT_EQ(Started(), "HubStage");
  EXPECT_EQ(GameModesController::CurrentLevelIndex(), -1);
}

TEST_F(RoutingTest, OnboardingUntilFourLevels) {
  for (int done = 0; done <= 5; ++done) {
    Game::save->SetCompletedLevels(done);
    EXPECT_EQ(GameManager::IsOnboarding(), done < 4) << done;
  }
}

TEST_F(RoutingTest, MasteredLevelsAndUpgradeCounts) {
  SaveManager& save = *Game::save;
  EXPECT_EQ(GameUtils::GetTotalSurvivalUpgradesDid(), 0);
  save.SetSurvivalUpgradeLevel(1, 3);
  EXPECT_EQ(GameUtils::GetTotalSurvivalUpgradesDid(), 2);
  save.SetPlayerTimer("levels/L0", 9);   // under the master time of 10
  save.SetPlayerTimer("levels/L1", 11);  // over it
  save.SetPlayerTimer("levels/L2", 5);   // not completed yet
  save.SetCompletedLevels(2);
  EXPECT_EQ(GameUtils::GetMasteredLevelsCount(), 1u);
  save.SetCompletedLevels(40);  // more than the pack holds
  EXPECT_EQ(GameUtils::GetMasteredLevelsCount(), 2u);
  EXPECT_FALSE(GameUtils::IsPlayedSurvivalOnce());
  save.SetCompletedLevels(1);
  EXPECT_NEAR(Game::modes->GetProgress01(GameModesUI::ContainerType::Levels), 1 / 3.0f, 1e-6);
  EXPECT_TRUE(Game::modes->LevelsNotPlayed());
  save.SetCompletedLevels(3);
  EXPECT_FALSE(Game::modes->LevelsNotPlayed());
  EXPECT_EQ(Game::modes->GetProgress01(GameModesUI::ContainerType::Title), 0);
}

}  // namespace
}  // namespace klonkaro
