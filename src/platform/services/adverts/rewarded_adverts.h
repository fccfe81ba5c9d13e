#pragma once
// Rewarded adverts as the game asks for them: show one if ready, and call back once when the
// player has earned the reward. Until an adverts layer installs its provider, none is ever ready.

#include <functional>

namespace klonkaro {

class RewardedAdverts {
 public:
  virtual ~RewardedAdverts() = default;

  virtual bool IsReady() const = 0;
  // Does nothing when no advert is ready; onReward is never called for a failed or skipped one.
  virtual void ShowRewarded(std::function<void()> onReward) = 0;

  // The installed one; without one, a provider that is never ready.
  static RewardedAdverts& current();
  // Installs adverts (null: back to the default) and returns the one installed before, or null
  // for the default. adverts must outlive its installation.
  static RewardedAdverts* SetCurrent(RewardedAdverts* adverts);

 protected:
  RewardedAdverts() = default;
};

}  // namespace klonkaro
