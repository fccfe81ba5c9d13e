#pragma once
// An adverts layer for tests: set-up completes at once, loads succeed or fail on a switch, and a
// shown advert pays (or not) and closes at once, as a watched or skipped advert would.

#include <string>

#include "platform/services/adverts/rewarded_adverts.h"

namespace klonkaro {

class FakeAdverts final : public RewardedAdverts {
 public:
  void Initialise(std::function<void()> onComplete) override { onComplete(); }
  void Load(std::string_view adUnitId, LoadCallback onLoaded) override {
    ++loads;
    adUnit = std::string(adUnitId);
    if (failLoads) {
      onLoaded(nullptr, "no fill");
    } else {
      onLoaded(std::make_unique<Advert>(*this), {});
    }
  }

  bool failLoads = false;
  bool rewardEarned = true;
  bool failToOpen = false;
  int loads = 0;
  int shown = 0;
  std::string adUnit;

 private:
  class Advert final : public RewardedAdvert {
   public:
    explicit Advert(FakeAdverts& layer) : layer_(layer) {}
    bool CanShow() const override { return !shown_; }
    std::string responseInfo() const override { return "fake response"; }
    void Show(std::function<void(const AdvertReward&)> onReward) override {
      shown_ = true;
      if (layer_.failToOpen) return RaiseFailedToOpen("busy");
      ++layer_.shown;
      if (layer_.rewardEarned) onReward({"coins", 1});
      RaiseClosed();  // the manager may destroy this advert here: nothing may follow
    }

   private:
    FakeAdverts& layer_;
    bool shown_ = false;
  };
};

}  // namespace klonkaro
