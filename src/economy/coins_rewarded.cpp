#include "economy/coins_rewarded.h"

#include "economy/coins_manager.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "services/ads_manager.h"
#include "session/game.h"
#include "widgets/game_button.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(CoinsRewarded);

void CoinsRewarded::Reflect(Visitor& v) {
  v.Field("amount", amount);
  v.Field("button", button);
}

void CoinsRewarded::Start() {
  if (button) button->action = [this] { WatchAds(); };
}

void CoinsRewarded::WatchAds() {
  // The reward may come after a scene reload: it pays whichever manager is current then.
  const int reward = amount;
  AdsManager* ads = Game::ads.get();
  if (!ads) return;
  ads->ShowRewarded([reward] {
    if (CoinsManager* coins = Game::coins.get()) coins->Change(reward);
  });
}

}  // namespace klonkaro
