#pragma once
// The registry of the in-fight HUD pieces that the campaign and the survival modes reach.

#include "platform/engine/component.h"

namespace klonkaro {

class TimeView;

class UIManager final : public Component {
 public:
  static inline Ref<UIManager> current;

  Ref<TimeView> timer;

  void Awake() override { current = this; }
  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
