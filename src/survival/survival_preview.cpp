/*
 * Fills one world card by comparing the world's wave list, read from the template held by
 * SurvivalManager, with the cleared count in the save. SetIndex does the whole refresh and keeps
 * no state, so it has to be called again whenever the selection or the progress changes.
 */
#include "survival/survival_preview.h"

#include "platform/core/composite_format.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "session/game.h"
#include "session/save_manager.h"
#include "survival/survival_manager.h"
#include "survival/survival_spawner.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SurvivalPreview);

namespace {
const SurvivalSpawner* WorldAt(int index) {
  SurvivalManager* manager = SurvivalManager::current.get();
  if (!manager || index < 0 || index >= static_cast<int>(manager->stages.size())) return nullptr;
  return manager->stages[index].get();
}

int Cleared(int index) {
  return Game::save ? Game::save->GetMaxSurvival(index) : 0;
}
}  // namespace

void SurvivalPreview::Reflect(Visitor& v) {
  v.Field("titleLabel", titleLabel);
  v.Field("wavesLabel", wavesLabel);
  v.Field("bossesLabel", bossesLabel);
  v.Field("progressBar", progressBar);
  v.Field("button", button);
  v.Field("lockedState", lockedState);
}

// Compares the previous world's cleared count with its wave total: 9 of 10 keeps this world
// locked, 10 opens it. A previous world that can't be found also locks it.
bool SurvivalPreview::IsLocked(int index) {
  if (index <= 0) return false;
  const SurvivalSpawner* previous = WorldAt(index - 1);
  return !previous || Cleared(index - 1) < previous->waveCount();
}

void SurvivalPreview::SetIndex(int index) {
  const SurvivalSpawner* world = WorldAt(index);
  if (!world) return;
  const int cleared = Cleared(index);
  const bool locked = IsLocked(index);
  const int selected = Game::save ? Game::save->CurrentSurvivalIndex() : 0;
  if (lockedState) lockedState->SetActive(locked);
  // The selected world's card is not clickable either, even when it is open.
  if (button) button->interactable = !locked && index != selected;
  int bosses = 0, bossesPassed = 0, normal = 0, normalPassed = 0;
  for (int k = 0; k < world->waveCount(); ++k) {
    // The save holds a count, not a set, so waves 0 to cleared - 1 are the passed ones. With 3
    // cleared of normal, normal, boss, normal, boss, the labels read 2/3 and 1/2.
    const bool passed = k < cleared;
    if (world->waves[k].isBoss) {
      ++bosses;
      bossesPassed += passed;
    } else {
      ++normal;
      normalPassed += passed;
    }
  }
  if (titleLabel) titleLabel->Show(CompositeFormat::Format("{0}", index + 1));
  if (wavesLabel) wavesLabel->Show(CompositeFormat::Format("{0}/{1}", normalPassed, normal));
  if (bossesLabel) bossesLabel->Show(CompositeFormat::Format("{0}/{1}", bossesPassed, bosses));
  if (progressBar && world->waveCount() > 0)
    progressBar->fillAmount = static_cast<float>(cleared) / static_cast<float>(world->waveCount());
}

}  // namespace klonkaro
