#include "platform/services/adverts/rewarded_adverts.h"

namespace klonkaro {

namespace {

class NeverReadyAdverts final : public RewardedAdverts {
 public:
  bool IsReady() const override { return false; }
  void ShowRewarded(std::function<void()>) override {}
};

RewardedAdverts* installed = nullptr;

}  // namespace

RewardedAdverts& RewardedAdverts::current() {
  static NeverReadyAdverts fallback;
  return installed ? *installed : fallback;
}

RewardedAdverts* RewardedAdverts::SetCurrent(RewardedAdverts* adverts) {
  RewardedAdverts* previous = installed;
  installed = adverts;
  return previous;
}

}  // namespace klonkaro
