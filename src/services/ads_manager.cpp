#include "services/ads_manager.h"

#include <algorithm>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/services/adverts/rewarded_adverts.h"
#include "session/game.h"
#include "session/surviving_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(AdsManager);

void AdsManager::Reflect(Visitor& v) {
  v.Field("startTimeCooldown", startTimeCooldown);
  v.Field("interval", interval);
  // The timer's state, for the harness and state dumps; content never sets it.
  v.Field("IsTimerEnabled", IsTimerEnabled);
  v.Field("cooldown", cooldown_);
}

void AdsManager::Awake() {
  if (RegisterSurvivingManager(Game::ads, *this)) cooldown_ = startTimeCooldown;
}

void AdsManager::Update() {
  if (IsTimerEnabled && cooldown_ > 0) cooldown_ = std::max(0.0f, cooldown_ - Time::deltaTime());
}

void AdsManager::ShowRewarded(std::function<void()> successCallback) {
  RewardedAdverts& adverts = RewardedAdverts::current();
  if (!adverts.IsReady()) return;
  adverts.ShowRewarded(std::move(successCallback));
}

}  // namespace klonkaro
