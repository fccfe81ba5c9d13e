#include "shell/game_manager.h"

#include "campaign/result_screen.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "shell/game.h"
#include "shell/game_modes_controller.h"
#include "shell/save_manager.h"
#include "shell/stage_game_mode.h"
#include "shell/time_manager.h"
#include "ui/game_hud.h"
#include "ui/game_ui.h"
#include "ui/main_menu.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameManager);

void GameManager::Reflect(Visitor& v) {
  v.Field("frameRate", frameRate);
  v.Field("physicsRate", physicsRate);
}

void GameManager::Awake() {
  current = this;
  Time::SetTargetFrameRate(frameRate);
  SetFixed(1);
}

void GameManager::Start() { StartRoutine(Boot()); }

bool GameManager::IsOnboarding() { return Game::save && Game::save->CompletedLevels() < 4; }

void GameManager::SetFixed(float scale) {
  if (physicsRate > 0) Time::SetFixedDeltaTime(1.0f / static_cast<float>(physicsRate) * scale);
}

Routine GameManager::Boot() {
  GameUI* ui = Game::ui.get();
  if (!ui) co_return;
  if (ui->result) ui->result->Hide();
  if (ui->menu) ui->menu->HideTitle();
  co_await ui->ShowLoadingFirstTime();
  GameModesController* modes = Game::modes.get();  // read again: the wait may have been long
  if (!modes) co_return;
  if (modes->IsTitle()) {
    StartTitle();
  } else if (modes->IsStageModeSelected()) {
    modes->StartSelectedStageMode();
  } else if (!modes->LoadCurrentLevel()) {
    // A level index the pack does not have (a stale or edited store): back to the title.
    modes->SetLevelIndex(-1);
    StartTitle();
  }
}

void GameManager::StartTitle() {
  GameUI* ui = Game::ui.get();
  if (ui && ui->menu) ui->menu->ShowStartTitle();
  if (auto* modes = Game::modes.get(); modes && modes->hub) modes->hub->StartStage();
  GameHUD::SetState(GameHUD::State::HUB);
}

void GameManager::RestartScene() { world().LoadScene(world().sceneName()); }

void GameManager::Play(const std::string&) {
  // The mode's analytics event and the advert timer join here with their services.
  RestartScene();
}

void GameManager::LoadLevel(int level) {
  if (auto* modes = Game::modes.get()) modes->SetLevelIndex(level);
  GameHUD::SetState(GameHUD::State::TimeLevel);
  Play("levels");
}

void GameManager::LoadNextLevel() {
  if (auto* modes = Game::modes.get()) modes->SetLevelIndex(GameModesController::CurrentLevelIndex() + 1);
  RestartScene();
}

void GameManager::LoadHub() {
  if (auto* modes = Game::modes.get()) modes->SetHub();
  GameHUD::SetState(GameHUD::State::HUB);
  Play("hub");
}

void GameManager::LoadSurvival() {
  if (auto* modes = Game::modes.get()) modes->SetSurvival();
  GameHUD::SetState(GameHUD::State::SurvivalWaves);
  Play("survival");
}

void GameManager::LoadBall() {
  GameHUD::SetState(GameHUD::State::None);
  Play("ball");
}

void GameManager::ShowCurrentModeMenu() {
  Log::Info("Show current game mode menu");
  if (GameUI* ui = Game::ui.get(); ui && ui->menu) ui->menu->ShowCurrentGameMode();
  if (auto* time = Game::time.get()) time->SetTimeScale(0);
}

void GameManager::BlockAndDelayCall(std::function<void()> action) { StartRoutine(BlockThenCall(std::move(action))); }

Routine GameManager::BlockThenCall(std::function<void()> action) {
  Ref<GameObject> blocker = Game::ui ? Game::ui->blocker : Ref<GameObject>();
  if (blocker) blocker->SetActive(true);
  co_await WaitRealtime{1.5f};
  if (blocker) blocker->SetActive(false);
  if (action) action();
}

}  // namespace klonkaro
