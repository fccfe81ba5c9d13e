#pragma once
// The adverts layer as the game drives it: set up once, then rewarded adverts loaded one at a time
// for an ad unit, each shown at most once. A loaded advert tells when its full-screen content
// closes or fails to open; destroying it releases it. Until an adverts layer installs its
// provider, set-up completes at once and every load fails.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/event.h"

namespace klonkaro {

struct AdvertReward {
  std::string type;
  int amount = 0;
};

class RewardedAdvert {
 public:
  virtual ~RewardedAdvert() = default;

  virtual bool CanShow() const = 0;
  // onReward runs once, if the player earns the reward; closing before then earns nothing.
  virtual void Show(std::function<void(const AdvertReward&)> onReward) = 0;
  // The load response, for the debug log.
  virtual std::string responseInfo() const = 0;

  EventSink<>& onClosed = onClosed_;
  EventSink<const std::string&>& onFailedToOpen = onFailedToOpen_;

 protected:
  RewardedAdvert() = default;
  void RaiseClosed() { onClosed_.Raise(); }
  void RaiseFailedToOpen(const std::string& error) { onFailedToOpen_.Raise(error); }

 private:
  Event<> onClosed_;
  Event<const std::string&> onFailedToOpen_;
};

class RewardedAdverts {
 public:
  // Either an advert or, when it is null, the error's description.
  using LoadCallback = std::function<void(std::unique_ptr<RewardedAdvert> advert, const std::string& error)>;

  virtual ~RewardedAdverts() = default;

  virtual void Initialise(std::function<void()> onComplete) = 0;
  virtual void Load(std::string_view adUnitId, LoadCallback onLoaded) = 0;

  // The installed one; without one, a provider whose loads all fail.
  static RewardedAdverts& current();
  // Installs adverts (null: back to the default) and returns the one installed before, or null
  // for the default. adverts must outlive its installation.
  static RewardedAdverts* SetCurrent(RewardedAdverts* adverts);

 protected:
  RewardedAdverts() = default;
};

}  // namespace klonkaro
