#pragma once
// The free gift on the coins screen: 100 coins, then again 8 hours after each claim, with a
// countdown while it waits and a reminder notification for when it is back.

#include <functional>

#include "platform/core/date_time.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class LabelUI;
namespace ui {
class Button;
}

class CoinsFree final : public Component {
 public:
  static constexpr const char* NextFreeTime = "coins_free_next_time";
  static constexpr int hoursInterval = 8;
  static constexpr int startCooldownHours = 1;
  static constexpr int MinutesPerHour = 60;
  static constexpr int minutesInterval = MinutesPerHour * hoursInterval;
  static constexpr int minutesStartCooldown = MinutesPerHour * startCooldownHours;
  static constexpr int kGift = 100;

  Ref<ui::Button> button;
  Ref<LabelUI> timerLabel;

  // When absent, the first gift is stored as due an hour after this first question.
  static bool HasFree();
  // The clock the gift reads (the device's local clock unless a test sets another).
  static void SetClock(std::function<DateTime()> clock);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { click_.Reset(); }
  void Reflect(Visitor& v) override;

 private:
  static DateTime Now();
  void Select();
  void UpdateState();

  Subscription click_;
  Subscription tick_;
};

}  // namespace klonkaro
