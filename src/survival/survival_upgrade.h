#pragma once
// A button of the survival menu buying one of the three permanent upgrades (health, punch power,
// coin bonus) one level at a time, from 1 to 5, at a fixed price per level.

#include <array>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class GameButton;
class LabelUI;

class SurvivalUpgrade final : public Component {
 public:
  // The price of the next level from level 1, 2, 3 and 4.
  static constexpr std::array<int, 4> LEVEL_PRICES = {300, 800, 1200, 1500};

  int upgradeIndex = 0;
  Ref<LabelUI> levelLabel;
  Ref<LabelUI> priceLabel;
  std::vector<Ref<GameObject>> visibleOnAvailable;  // shown while the upgrade can still be bought

  // After each purchase.
  static EventSink<>& OnUpgraded() { return onUpgraded_; }

  // Not maxed and, when asked, affordable with the balance.
  static bool CanUpgrade(int index, bool andEnoughCoins);
  static int GetPrice(int index);

  void Start() override;
  void OnEnable() override;
  void Reflect(Visitor& v) override;

 private:
  static bool IsMaxed(int index);
  static int Level(int index);
  void Select();
  void UpdatePriceAndLevel();
  void UpdateAvailable();

  static inline Event<> onUpgraded_;
  bool inited_ = false;
  Subscription coinsChanged_;
};

}  // namespace klonkaro
