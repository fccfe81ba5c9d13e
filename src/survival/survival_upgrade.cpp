/*
 * Sells upgrade levels held in the save, with the price taken from the current level. Select
 * spends the coins, raises the level, redraws and then raises onUpgraded_. A change of the coin
 * balance also refreshes the button, through the subscription made in Start.
 */
#include "survival/survival_upgrade.h"

#include <algorithm>
#include <string>

#include "economy/coins_manager.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/button.h"
#include "session/game.h"
#include "session/save_manager.h"
#include "widgets/game_button.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SurvivalUpgrade);

void SurvivalUpgrade::Reflect(Visitor& v) {
  v.Field("upgradeIndex", upgradeIndex);
  v.Field("levelLabel", levelLabel);
  v.Field("priceLabel", priceLabel);
  v.Field("visibleOnAvailable", visibleOnAvailable);
}

// Without a save the upgrade reads as level 1, the lowest.
int SurvivalUpgrade::Level(int index) {
  return Game::save ? Game::save->GetSurvivalUpgradeLevel(index) : 1;
}

int SurvivalUpgrade::GetPrice(int index) {
  const int last = static_cast<int>(LEVEL_PRICES.size()) - 1;
  // Level 1 pays entry 0 (300) and level 4 entry 3 (1500). At level 5 the index 4 is clamped to 3,
  // so the label keeps showing 1500.
  return LEVEL_PRICES[std::clamp(Level(index) - 1, 0, last)];
}

bool SurvivalUpgrade::IsMaxed(int index) {
  // Four prices lead from level 1 to level 5, so adding a price raises the cap by itself.
  return Level(index) >= static_cast<int>(LEVEL_PRICES.size()) + 1;
}

bool SurvivalUpgrade::CanUpgrade(int index, bool andEnoughCoins) {
  if (IsMaxed(index)) return false;
  if (!andEnoughCoins) return true;
  return Game::coins && Game::coins->Value() >= GetPrice(index);
}

void SurvivalUpgrade::Start() {
  if (auto* button = GetComponent<GameButton>()) button->action = [this] { Select(); };
  coinsChanged_ = CoinsManager::OnChanged.Subscribe([this] { UpdateAvailable(); });
  inited_ = true;
  UpdatePriceAndLevel();
  UpdateAvailable();
}

void SurvivalUpgrade::OnEnable() {
  // Start does the first refresh; this one serves later enablings, when the level may have
  // changed.
  if (!inited_) return;
  UpdatePriceAndLevel();
  UpdateAvailable();
}

void SurvivalUpgrade::UpdatePriceAndLevel() {
  if (levelLabel) levelLabel->Show(std::to_string(Level(upgradeIndex)));
  if (priceLabel) priceLabel->Show(std::to_string(GetPrice(upgradeIndex)));
}

void SurvivalUpgrade::UpdateAvailable() {
  // Coins are left out on purpose of this test: the button stays open when the balance is short,
  // and TrySpend refuses the purchase.
  const bool open = CanUpgrade(upgradeIndex, false);
  for (const Ref<GameObject>& go : visibleOnAvailable)
    if (go) go->SetActive(open);
  if (auto* button = GetComponent<ui::Button>()) button->interactable = open;
}

void SurvivalUpgrade::Select() {
  // A maxed upgrade's button is not interactable; a tap that arrives anyway buys nothing.
  if (IsMaxed(upgradeIndex) || !Game::coins || !Game::save) return;
  if (!Game::coins->TrySpend(GetPrice(upgradeIndex))) return;
  // Written only after the coins are spent, and before the event, so its listeners read the new
  // level.
  Game::save->SetSurvivalUpgradeLevel(upgradeIndex, Level(upgradeIndex) + 1);
  UpdatePriceAndLevel();
  UpdateAvailable();
  onUpgraded_.Raise();
}

}  // namespace klonkaro
