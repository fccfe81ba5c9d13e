#pragma once
// The registry of the in-fight HUD pieces that the campaign and the survival modes reach.

#include "platform/engine/component.h"
#include "session/current.h"

namespace klonkaro {

class TimeView;

class UIManager final : public Component {
 public:
  static inline Current<UIManager> current;

  Ref<TimeView> timer;

  void Awake() override { current.Set(*this); }
  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
