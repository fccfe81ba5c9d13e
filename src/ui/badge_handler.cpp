/*
 * Decides whether a notification badge is shown, by a rule picked with badgeType. While enabled,
 * the component listens to the events that can change an answer, and each one reruns UpdateBadge,
 * which asks IsBadgeVisible afresh instead of tracking what changed. Subscriptions last from
 * enabling to disabling, so a hidden badge is brought up to date when it is enabled again.
 */
#include "ui/badge_handler.h"

#include "arena/arena_ui.h"
#include "campaign/game_utils.h"
#include "economy/coins_free.h"
#include "economy/coins_manager.h"
#include "economy/coins_screen.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "session/game.h"
#include "session/game_shell.h"
#include "session/time_manager.h"
#include "survival/survival_upgrade.h"
#include "ui/game_modes_ui.h"
#include "ui/game_ui.h"
#include "ui/main_menu.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(BadgeHandler);

void BadgeHandler::Reflect(Visitor& v) {
  v.Field("badgeType", badgeType);
  v.Field("badge", badge);
}

// The very first enabling comes before Start, which subscribes instead.
void BadgeHandler::Start() {
  isInited = true;
  UpdateAndResubscribe();
}

void BadgeHandler::OnEnable() {
  if (isInited) UpdateAndResubscribe();
}

void BadgeHandler::OnDisable() {
  Unsubscribe();
}

void BadgeHandler::UpdateAndResubscribe() {
  // Clears the old subscriptions first, so a repeated call starts from none.
  Unsubscribe();
  UpdateBadge();
  auto update = [this] { UpdateBadge(); };
  containerShown_ = GameModesUI::OnContainerShown.Subscribe(update);
  coinsChanged_ = CoinsManager::OnChanged.Subscribe(update);
  upgraded_ = SurvivalUpgrade::OnUpgraded().Subscribe(update);
  coinsScreenChanged_ = CoinsScreen::OnStateChange.Subscribe(update);
  betSelected_ = ArenaUI::OnBetSelected.Subscribe(update);
  // The gift comes due on the clock, with no event of its own.
  if (badgeType == BadgeType::CoinsPane) secondTick_ = TimeManager::OnSecondTick.Subscribe(update);
}

void BadgeHandler::Unsubscribe() {
  containerShown_.Reset();
  coinsChanged_.Reset();
  upgraded_.Reset();
  coinsScreenChanged_.Reset();
  betSelected_.Reset();
  secondTick_.Reset();
}

void BadgeHandler::UpdateBadge() {
  if (badge) badge->SetActive(IsBadgeVisible());
}

bool BadgeHandler::IsCampaignUnfinished() {
  const GameShell* shell = GameShell::current.get();
  // Progress runs up to 1 for a finished campaign; with no shell loaded the campaign does not
  // count as unfinished.
  return shell && shell->GetProgress01(ContainerType::Levels) < 1;
}

// The league pane of the mode menu; none while no menu is loaded.
static const ArenaUI* ArenaMenu() {
  const GameUI* ui = Game::ui.get();
  const MainMenu* menu = ui ? ui->menu.get() : nullptr;
  return menu ? menu->arena.get() : nullptr;
}

bool BadgeHandler::CanUnlockLeague() {
  return ArenaUI::CanUnlockLeague();
}

// Bets wait behind the league's lock.
bool BadgeHandler::CanNewBet() {
  const ArenaUI* arena = ArenaMenu();
  return ArenaUI::IsUnlockedLeague() && arena && arena->HasHigherBet();
}

bool BadgeHandler::CanUpgradeSurvival(int upgradeIndex) {
  // Asks for enough coins as well, so this badge can be off while the upgrade's own button is
  // still open.
  return SurvivalUpgrade::CanUpgrade(upgradeIndex, true);
}

bool BadgeHandler::CanUpgradeAnySurvival() {
  return CanUpgradeSurvival(0) || CanUpgradeSurvival(1) || CanUpgradeSurvival(2);
}

bool BadgeHandler::IsBadgeVisible() const {
  const ArenaUI* arena = ArenaMenu();
  switch (badgeType) {
    case BadgeType::LevelsMode:
      // A mode's badge calls the player to another pane, so it goes out while that mode is the one
      // on view. The arena and survival modes below follow the same rule.
      return GameModesUI::Current != ContainerType::Levels && IsCampaignUnfinished();
    case BadgeType::LevelPlay:
      return IsCampaignUnfinished();
    case BadgeType::ArenaMode:
      return GameModesUI::Current != ContainerType::Arena && (CanUnlockLeague() || CanNewBet());
    case BadgeType::ArenaLeagueUnlockable:
      return CanUnlockLeague();
    case BadgeType::ArenaPlay:
      // Without a loaded menu there is no arena pane to ask, and the badge stays off.
      return arena && arena->SelectedHigher();
    case BadgeType::ArenaBet0:
    case BadgeType::ArenaBet1:
    case BadgeType::ArenaBet2:
    case BadgeType::ArenaBet3:
      // The distance from ArenaBet0 is the bet's index, so ArenaBet2 asks about bet 2. The four
      // enumerators have to stay consecutive and in bet order.
      return arena && arena->HigherBetNotSelected(static_cast<int>(badgeType) -
                                                  static_cast<int>(BadgeType::ArenaBet0));
    case BadgeType::SurvivalMode:
      return GameModesUI::Current != ContainerType::Survival && CanUpgradeAnySurvival();
    case BadgeType::SurvivalUpgrade1:
    case BadgeType::SurvivalUpgrade2:
    case BadgeType::SurvivalUpgrade3:
      // Same scheme, counted from zero: SurvivalUpgrade1 is upgrade 0 and SurvivalUpgrade3 is
      // upgrade 2.
      return CanUpgradeSurvival(static_cast<int>(badgeType) - static_cast<int>(BadgeType::SurvivalUpgrade1));
    case BadgeType::SurvivalPlay:
      // Goes out for good once survival has been played, whatever can still be bought.
      return !GameUtils::IsPlayedSurvivalOnce() && CanUpgradeAnySurvival();
    case BadgeType::CoinsPane:
      // The free gift is not advertised while the coins screen is already open.
      return CoinsFree::HasFree() && !CoinsScreen::IsOpened();
    // These two kinds have no rule and fall through to false, so their badge is hidden on each
    // update.
    case BadgeType::Undefined:
    case BadgeType::ResultMenu:
      break;
  }
  return false;
}

}  // namespace klonkaro
