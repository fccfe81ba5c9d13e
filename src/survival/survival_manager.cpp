/*
 * Places the world the save points at and folds two possible endings, the spawner's
 * HandleFinished(true) and a stage end heard through LevelStage::OnEnd, into one result.
 * LoadCurrentStage re-arms finished_ before it places a world, so that world can end once.
 * OnFinished is raised last, after the result screen has been asked to open.
 */
#include "survival/survival_manager.h"

#include <algorithm>

#include "campaign/level_stage.h"
#include "campaign/result_screen.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "session/game.h"
#include "session/routing_state.h"
#include "session/save_manager.h"
#include "survival/survival_spawner.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SurvivalManager);

void SurvivalManager::Reflect(Visitor& v) {
  v.Field("stages", stages);
}

void SurvivalManager::Awake() {
  current.Set(*this);
  // In survival the stage referee ends a fight only when the player drops out.
  stageEnd_ = LevelStage::OnEnd.Subscribe([this] {
    if (RoutingState::Get().IsSurvivalSelected() && currentStage) HandleFinished(false);
  });
}

void SurvivalManager::LoadCurrentStage() {
  if (stages.empty()) {
    Log::Error("no survival worlds");
    return;
  }
  const int last = static_cast<int>(stages.size()) - 1;
  const int saved = Game::save ? Game::save->CurrentSurvivalIndex() : 0;
  const int index = std::clamp(saved, 0, last);
  if (index != saved) {
    Log::Error("survival_index " + std::to_string(saved) + " is past the worlds; world " +
               std::to_string(index) + " is played");
    // Needs no null check: without a save, saved is 0 and clamps to 0, so this branch is skipped.
    // With 3 worlds, a saved 7 becomes 2.
    Game::save->SetCurrentSurvivalIndex(index);
  }
  finished_ = false;
  currentStage = world().Instantiate(stages[index]->gameObject()).GetComponent<SurvivalSpawner>();
}

void SurvivalManager::HandleFinished(bool isWin) {
  if (finished_) return;
  finished_ = true;
  SaveManager::SaveBool(SaveManager::kSurvivalPlayedKey, true);
  if (ResultScreen* result = ResultScreen::current.get()) result->ShowSurvivalResult(isWin);
  onFinished_.Raise();
}

}  // namespace klonkaro
