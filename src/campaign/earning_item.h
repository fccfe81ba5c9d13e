#pragma once
// One earning line of a result screen: scales in, pays its coins at once and counts them up.

#include "platform/engine/component.h"

namespace klonkaro {

class LabelUI;
class Revealer;

class EarningItem final : public Component {
 public:
  Ref<LabelUI> titleLabel;
  Ref<LabelUI> coinsLabel;
  int amount = 0;
  Ref<Revealer> revealer;

  // Collapsed and shown, ready for Reveal.
  void Prepare();
  Routine Reveal();
  // min(amount / 25 x 0.3, 1) seconds: the count's length.
  float CountDuration() const;
  int displayedValue() const { return displayedValue_; }

  void Reflect(Visitor& v) override;

 private:
  void UpdateLabel();
  int displayedValue_ = 0;
};

}  // namespace klonkaro
