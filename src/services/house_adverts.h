#pragma once
// The adverts layer that works offline: every rewarded advert is the house advert, a card of the
// content (templates/ui/HouseAdvert, see HouseAdvertCard) shown over everything. Loads succeed at
// once unless switched to fail, as a network layer's would without fill; a card missing from the
// content fails to open.

#include "platform/services/adverts/rewarded_adverts.h"

namespace klonkaro {

class HouseAdverts final : public RewardedAdverts {
 public:
  static constexpr const char* kCardTemplate = "templates/ui/HouseAdvert";

  // Installs one for the rest of the process.
  static void Install();

  bool failLoads = false;

  void Initialise(std::function<void()> onComplete) override;
  void Load(std::string_view adUnitId, LoadCallback onLoaded) override;
};

}  // namespace klonkaro
