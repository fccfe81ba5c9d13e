/*
 * Runs the rewarded advert as a cycle: Start initialises the adverts layer, whose callback makes
 * the first load, and OnRewardedLoaded listens for the advert closing or failing to open, either
 * of which starts the next load. ShowRewarded only uses what that cycle has ready and starts no
 * load itself. Apart from this, Update runs the cooldown down while the timer is enabled.
 */
#include "services/ads_manager.h"

#include <algorithm>

#include "build_settings.h"
#include "platform/core/composite_format.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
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
  // When registration returns false, cooldown_ keeps its initial 0.
  if (RegisterSurvivingManager(Game::ads, *this)) cooldown_ = startTimeCooldown;
}

void AdsManager::Start() {
  // The layer may call back after this manager is gone (a test's world ends first).
  Ref<AdsManager> self = this;
  RewardedAdverts::current().Initialise([self] {
    if (self) self->LoadRewarded();
  });
}

void AdsManager::Update() {
  // Clamped at 0: with 0.01 s left and a 0.02 s frame it lands on 0, not -0.01.
  if (IsTimerEnabled && cooldown_ > 0) cooldown_ = std::max(0.0f, cooldown_ - Time::deltaTime());
}

void AdsManager::LoadRewarded() {
  // Clearing comes before Load because a layer may answer inside that call, as HouseAdverts does;
  // clearing afterwards would throw away the new advert. This also runs from the old advert's own
  // events, so that advert is destroyed while it is still raising one.
  closed_.Reset();
  failedToOpen_.Reset();
  rewarded_.reset();
  Log::Info("Loading the rewarded ad.");
  Ref<AdsManager> self = this;
  RewardedAdverts::current().Load(BuildSettings::kRewardedAdUnit,
                                  [self](std::unique_ptr<RewardedAdvert> advert, const std::string& error) {
                                    if (self) self->OnRewardedLoaded(std::move(advert), error);
                                  });
}

void AdsManager::OnRewardedLoaded(std::unique_ptr<RewardedAdvert> advert, const std::string& error) {
  if (!advert) {
    Log::Error("Rewarded ad failed to load an ad with error : " + error);
    return;
  }
  Log::Info("Rewarded ad loaded with response : " + advert->responseInfo());
  rewarded_ = std::move(advert);
  closed_ = rewarded_->onClosed.Subscribe([this] {
    Log::Info("Rewarded Ad full screen content closed.");
    LoadRewarded();
  });
  failedToOpen_ = rewarded_->onFailedToOpen.Subscribe([this](const std::string& openError) {
    Log::Error("Rewarded ad failed to open full screen content with error : " + openError);
    LoadRewarded();
  });
}

void AdsManager::ShowRewarded(std::function<void()> successCallback) {
  // The request is dropped, not queued: successCallback is never called for it.
  if (!rewarded_ || !rewarded_->CanShow()) return;
  rewarded_->Show([successCallback = std::move(successCallback)](const AdvertReward& reward) {
    Log::Info(CompositeFormat::Format("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", reward.type,
                                      reward.amount));
    // Calling an empty std::function would throw, so a caller may pass none.
    if (successCallback) successCallback();
  });
}

}  // namespace klonkaro
