/*
 * Provides the process-wide adverts access point and the fallback behind it, which answers every
 * request at once, before the call returns.
 */
#include "platform/services/adverts/rewarded_adverts.h"

#include "platform/services/installed_service.h"

namespace klonkaro {

namespace {

class NoAdverts final : public RewardedAdverts {
 public:
  void Initialise(std::function<void()> onComplete) override {
    if (onComplete) onComplete();
  }
  void Load(std::string_view, LoadCallback onLoaded) override {
    if (onLoaded) onLoaded(nullptr, "no adverts layer installed");
  }
};

}  // namespace

RewardedAdverts& RewardedAdverts::current() {
  // Built on first use and kept until exit, so the returned reference stays valid.
  static NoAdverts fallback;
  return InstalledService<RewardedAdverts>::Get(fallback);
}

RewardedAdverts* RewardedAdverts::SetCurrent(RewardedAdverts* adverts) {
  return InstalledService<RewardedAdverts>::Set(adverts);
}

}  // namespace klonkaro
