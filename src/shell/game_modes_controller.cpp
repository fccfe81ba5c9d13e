#include "shell/game_modes_controller.h"

#include "campaign/level_pack.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "shell/game.h"
#include "shell/save_manager.h"
#include "shell/stage_game_mode.h"
#include "survival/survival_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameModesController);

void GameModesController::Reflect(Visitor& v) {
  v.Field("levelsPack", levelsPack);
  v.Field("survivalManager", survivalManager);
  v.Field("hub", hub);
  v.Field("survival", survival);
  v.Field("arena", arena);
  // The routing state, for the harness and state dumps; content never sets it.
  v.Field("levelIndex", levelIndex_);
  v.Field("selectedStageMode", selectedStageMode_);
}

void GameModesController::Awake() {
  if (Game::modes && Game::modes.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  Game::modes = this;
  world().DontDestroyOnLoad(gameObject());
}

bool GameModesController::IsPackFinished() const {
  return !levelsPack || levelIndex_ >= levelsPack->count();
}

float GameModesController::GetProgress01(GameModesUI::ContainerType progressType) const {
  if (progressType == GameModesUI::ContainerType::Levels && levelsPack && levelsPack->count() > 0 && Game::save)
    return static_cast<float>(Game::save->CompletedLevels()) / static_cast<float>(levelsPack->count());
  return 0;
}

void GameModesController::SetLevelIndex(int value) {
  levelIndex_ = value;
  selectedStageMode_ = nullptr;
}

bool GameModesController::LoadCurrentLevel() { return levelsPack && levelsPack->LoadLevel(levelIndex_); }

void GameModesController::StartSelectedStageMode() {
  if (selectedStageMode_) selectedStageMode_->StartStage();
}

}  // namespace klonkaro
