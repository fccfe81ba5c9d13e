#include "ui/badge_handler.h"

#include "economy/coins_free.h"
#include "economy/coins_manager.h"
#include "economy/coins_screen.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "session/game_shell.h"
#include "session/time_manager.h"
#include "ui/game_modes_ui.h"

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
  Unsubscribe();
  UpdateBadge();
  auto update = [this] { UpdateBadge(); };
  containerShown_ = GameModesUI::OnContainerShown.Subscribe(update);
  coinsChanged_ = CoinsManager::OnChanged.Subscribe(update);
  coinsScreenChanged_ = CoinsScreen::OnStateChange.Subscribe(update);
  // The gift comes due on the clock, with no event of its own.
  if (badgeType == BadgeType::CoinsPane) secondTick_ = TimeManager::OnSecondTick.Subscribe(update);
}

void BadgeHandler::Unsubscribe() {
  containerShown_.Reset();
  coinsChanged_.Reset();
  coinsScreenChanged_.Reset();
  secondTick_.Reset();
}

void BadgeHandler::UpdateBadge() {
  if (badge) badge->SetActive(IsBadgeVisible());
}

bool BadgeHandler::IsCampaignUnfinished() {
  const GameShell* shell = GameShell::current.get();
  return shell && shell->GetProgress01(ContainerType::Levels) < 1;
}

bool BadgeHandler::IsBadgeVisible() const {
  switch (badgeType) {
    case BadgeType::LevelsMode:
      return GameModesUI::Current != ContainerType::Levels && IsCampaignUnfinished();
    case BadgeType::LevelPlay:
      return IsCampaignUnfinished();
    case BadgeType::CoinsPane:
      return CoinsFree::HasFree() && !CoinsScreen::IsOpened();
    default:
      // Undefined and ResultMenu never show; the arena's and survival's rules come with their
      // menus' bets and upgrades.
      return false;
  }
}

}  // namespace klonkaro
