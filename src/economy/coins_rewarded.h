#pragma once
// The coins screen's advert button: coins for each rewarded advert watched to the end.

#include "platform/engine/component.h"

namespace klonkaro {

class GameButton;

class CoinsRewarded final : public Component {
 public:
  int amount = 200;
  Ref<GameButton> button;

  void WatchAds();

  void Start() override;
  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
