/*
 * Drives the world selection of the survival menu. The selected index lives in the save and not
 * here: the step buttons and OnEnable write it, then UpdateWorlds reads it back and redraws the
 * cards, the arrows and the start button. World templates and their number come from
 * SurvivalManager, and the lock rule from SurvivalPreview.
 */
#include "survival/survival_ui.h"

#include "campaign/game_utils.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/button.h"
#include "session/game.h"
#include "session/game_shell.h"
#include "session/save_manager.h"
#include "survival/survival_manager.h"
#include "survival/survival_preview.h"
#include "survival/survival_spawner.h"
#include "widgets/game_button.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SurvivalUI);

namespace {
void SetShown(const Ref<SurvivalPreview>& preview, bool shown) {
  if (preview) preview->gameObject().SetActive(shown);
}
}  // namespace

void SurvivalUI::Reflect(Visitor& v) {
  v.Field("activateButton", activateButton);
  v.Field("upgradeContainer", upgradeContainer);
  v.Field("upgradeLocked", upgradeLocked);
  v.Field("currentPreview", currentPreview);
  v.Field("nextWorld", nextWorld);
  v.Field("prevWorld", prevWorld);
  v.Field("selectNext", selectNext);
  v.Field("selectPrev", selectPrev);
}

// Zero without a manager, which makes every "is there a next world" test below fail.
int SurvivalUI::WorldCount() {
  SurvivalManager* manager = SurvivalManager::current.get();
  return manager ? static_cast<int>(manager->stages.size()) : 0;
}

void SurvivalUI::Start() {
  if (activateButton) activateButton->action = [this] { ActivateArena(); };
  if (selectNext) selectNext->action = [this] { SelectNextWorld(); };
  if (selectPrev) selectPrev->action = [this] { SelectPrevWorld(); };
}

void SurvivalUI::OnEnable() {
  if (upgradeLocked) upgradeLocked->SetActive(!GameUtils::IsPlayedSurvivalOnce());
  SurvivalManager* manager = SurvivalManager::current.get();
  if (manager && Game::save) {
    // With 10/10, 4/10 and 0/10 waves cleared this selects index 1. When every world is complete
    // the loop writes nothing and the saved selection stands.
    for (int i = 0; i < WorldCount(); ++i) {
      const SurvivalSpawner* world = manager->stages[i].get();
      if (world && Game::save->GetMaxSurvival(i) < world->waveCount()) {
        Game::save->SetCurrentSurvivalIndex(i);
        break;
      }
    }
  }
  UpdateWorlds();
}

void SurvivalUI::SelectPrevWorld() {
  // Index 0 is the lower end; without a save there is no selection to move.
  if (!Game::save || Game::save->CurrentSurvivalIndex() <= 0) return;
  Game::save->SetCurrentSurvivalIndex(Game::save->CurrentSurvivalIndex() - 1);
  UpdateWorlds();
}

void SurvivalUI::SelectNextWorld() {
  // Stops at the last world, index 2 of 3. Locked worlds are not skipped, so their cards can be
  // viewed.
  if (!Game::save || Game::save->CurrentSurvivalIndex() >= WorldCount() - 1) return;
  Game::save->SetCurrentSurvivalIndex(Game::save->CurrentSurvivalIndex() + 1);
  UpdateWorlds();
}

void SurvivalUI::UpdateWorlds() {
  const int i = Game::save ? Game::save->CurrentSurvivalIndex() : 0;
  if (currentPreview) currentPreview->SetIndex(i);
  // A neighbour's card is hidden at either end of the list and filled only when that neighbour
  // exists, so SetIndex is not asked for index -1 or one past the last.
  SetShown(prevWorld, i > 0);
  if (prevWorld && i > 0) prevWorld->SetIndex(i - 1);
  SetShown(nextWorld, i < WorldCount() - 1);
  if (nextWorld && i < WorldCount() - 1) nextWorld->SetIndex(i + 1);
  if (selectPrev) selectPrev->gameObject().SetActive(i > 0);
  if (selectNext) selectNext->gameObject().SetActive(i < WorldCount() - 1);
  if (activateButton)
    if (auto* button = activateButton->GetComponent<ui::Button>())
      button->interactable = !SurvivalPreview::IsLocked(i);
}

void SurvivalUI::ActivateArena() {
  // Checks the lock again instead of relying on the button's interactable flag, so a tap on a
  // locked world starts nothing.
  if (SurvivalPreview::IsLocked(Game::save ? Game::save->CurrentSurvivalIndex() : 0)) return;
  if (GameShell* shell = GameShell::current.get()) shell->LoadSurvival();
}

}  // namespace klonkaro
