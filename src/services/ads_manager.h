#pragma once
// The game's one gateway to adverts: shows a rewarded advert on request (the adverts layer loads
// a fresh one after each) and keeps the interstitial timer that a mode's start switches on and
// the mode menu switches off. Lives for the process, reached as Game::ads.

#include <functional>

#include "platform/engine/component.h"

namespace klonkaro {

class AdsManager final : public Component {
 public:
  float startTimeCooldown = 15;  // seconds; where the timer starts, once per process
  float interval = 40;           // seconds between interstitials
  bool IsTimerEnabled = false;   // while true the timer runs down on game time

  float cooldown() const { return cooldown_; }
  // Shows the ready rewarded advert; successCallback runs once, when the reward is earned. Does
  // nothing while none is ready.
  void ShowRewarded(std::function<void()> successCallback);

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  float cooldown_ = 0;
};

}  // namespace klonkaro
