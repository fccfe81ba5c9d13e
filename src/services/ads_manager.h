#pragma once
// The game's one gateway to adverts: it keeps one rewarded advert loaded (a fresh one after each
// advert closes or fails to open), shows it on request, and keeps the interstitial timer that a
// mode's start switches on and the mode menu switches off. Lives for the process, reached as
// Game::ads.

#include <functional>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/services/adverts/rewarded_adverts.h"

namespace klonkaro {

class AdsManager final : public Component {
 public:
  float startTimeCooldown = 15;  // seconds; where the timer starts, once per process
  float interval = 40;           // seconds between interstitials
  bool IsTimerEnabled = false;   // while true the timer runs down on game time

  float cooldown() const { return cooldown_; }
  // Shows the loaded rewarded advert; successCallback runs once, when the reward is earned. Does
  // nothing while none is loaded or it cannot be shown.
  void ShowRewarded(std::function<void()> successCallback);

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void LoadRewarded();
  void OnRewardedLoaded(std::unique_ptr<RewardedAdvert> advert, const std::string& error);

  float cooldown_ = 0;
  // A failed load leaves it empty until a shown advert closes or fails to open, which is never.
  std::unique_ptr<RewardedAdvert> rewarded_;
  Subscription closed_, failedToOpen_;
};

}  // namespace klonkaro
