#include "shell/game_modes_controller.h"

#include <algorithm>

#include "arena/league_manager.h"
#include "arena/score_manager.h"
#include "campaign/level_pack.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "session/game.h"
#include "session/save_manager.h"
#include "session/surviving_manager.h"
#include "shell/stage_game_mode.h"
#include "survival/survival_manager.h"
#include "survival/survival_spawner.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameModesController);

void GameModesController::Reflect(Visitor& v) {
  v.Field("levelsPack", levelsPack);
  v.Field("survivalManager", survivalManager);
  v.Field("hub", hub);
  v.Field("survival", survival);
  v.Field("arena", arena);
  v.Field("arenaScore", arenaScore);
  // The routing state, for the harness and state dumps; content never sets it.
  RoutingState& routing = RoutingState::Get();
  v.Field("levelIndex", routing.levelIndex);
  v.Field("selectedStageMode", routing.selectedStageMode);
  v.Field("arenaRules", ArenaRules::Get());
}

void GameModesController::Awake() {
  if (RegisterSurvivingManager(Game::modes, *this)) Game::arenaScore = arenaScore;
}

bool GameModesController::IsPackFinished() const {
  return !levelsPack || CurrentLevelIndex() >= levelsPack->count();
}

StageGameMode* GameModesController::selectedStageMode() const {
  switch (RoutingState::Get().selectedStageMode) {
    case GameModeType::Hub:
      return hub.get();
    case GameModeType::Survival:
      return survival.get();
    case GameModeType::Arena:
      return arena.get();
    default:
      return nullptr;
  }
}

float GameModesController::GetProgress01(ContainerType progressType) const {
  // An edited store (30 of 24 levels, a negative count) shows no more than all, no less than none.
  return std::clamp(ProgressRatio(progressType), 0.0f, 1.0f);
}

float GameModesController::ProgressRatio(ContainerType progressType) const {
  using Type = ContainerType;
  // Each ratio is 0 while its denominator is (an empty pack, a league of the player alone,
  // worlds without waves), rather than not a number.
  if (progressType == Type::Levels && levelsPack && levelsPack->count() > 0 && Game::save)
    return static_cast<float>(Game::save->CompletedLevels()) / static_cast<float>(levelsPack->count());
  if (progressType == Type::Arena && Game::league) {
    // A fresh table puts the player just above the last row: no league match played, no progress.
    if (!Prefs::store().HasKey(LeagueManager::ARENA_PLAYED)) return 0;
    LeagueData data = Game::league->GetData();
    if (data.players.size() < 2) return 0;
    return 1 - static_cast<float>(data.GetPlayerIndex()) / static_cast<float>(data.players.size() - 1);
  }
  if (progressType == Type::Survival && survivalManager && Game::save) {
    int best = 0, waves = 0;
    const auto& stages = survivalManager->stages;
    for (size_t i = 0; i < stages.size(); ++i) {
      best += Game::save->GetMaxSurvival(static_cast<int>(i));
      if (stages[i]) waves += stages[i]->waveCount();
    }
    if (waves > 0) return static_cast<float>(best) / static_cast<float>(waves);
  }
  return 0;
}

void GameModesController::SetLevelIndex(int value) {
  RoutingState::Get().SetLevelIndex(value);
}

bool GameModesController::LoadCurrentLevel() {
  return levelsPack && levelsPack->LoadLevel(CurrentLevelIndex());
}

void GameModesController::StartSelectedStageMode() {
  if (StageGameMode* mode = selectedStageMode()) mode->StartStage();
}

}  // namespace klonkaro
