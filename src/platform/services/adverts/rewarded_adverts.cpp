#include "platform/services/adverts/rewarded_adverts.h"

#include "platform/services/installed_service.h"

namespace klonkaro {

namespace {

class NeverReadyAdverts final : public RewardedAdverts {
 public:
  bool IsReady() const override { return false; }
  void ShowRewarded(std::function<void()>) override {}
};

}  // namespace

RewardedAdverts& RewardedAdverts::current() {
  static NeverReadyAdverts fallback;
  return InstalledService<RewardedAdverts>::Get(fallback);
}

RewardedAdverts* RewardedAdverts::SetCurrent(RewardedAdverts* adverts) {
  return InstalledService<RewardedAdverts>::Set(adverts);
}

}  // namespace klonkaro
