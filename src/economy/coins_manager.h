#pragma once
// The coin balance: never negative, saved at once on every change. Every payment and charge of
// the game goes through Change and TrySpend.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class CoinsManager final : public Component {
  // Raised only here; the public names are their sinks.
  static inline Event<> onChanged_;

 public:
  // After every effective change of the balance.
  static inline EventSink<>& OnChanged = onChanged_;

  int collectedStack = 0;  // picked up during a survival run; not part of the balance

  int Value() const { return value_; }
  // Adds a signed amount, the balance clamped at 0. Zero changes nothing.
  void Change(int diff);
  // Pays when the balance covers the price; otherwise opens the coins screen with the price.
  bool TrySpend(int price);
  // "1,234,567".
  static std::string GetText(int amount);

  void Awake() override;

 private:
  int value_ = 0;
};

}  // namespace klonkaro
