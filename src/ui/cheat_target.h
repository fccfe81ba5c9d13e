#pragma once
// A hidden tap target for testers on devices: the eleventh tap on it shows the unfinished modes,
// adds 1000 coins and reloads; taps before and after do nothing.

#include "platform/engine/component.h"
#include "platform/ui/pointer_event_data.h"

namespace klonkaro {

class CheatTarget final : public Component, public ui::PointerClickHandler {
 public:
  static constexpr int kTaps = 11;
  static constexpr int kCoins = 1000;

  void OnPointerClick(const PointerEventData& data) override;

 private:
  int count_ = 0;
};

}  // namespace klonkaro
