#pragma once
// Shows the hint that fits the device: touch on a phone, the keys everywhere else.

#include "platform/engine/component.h"

namespace klonkaro {

class InputHintUI final : public Component {
 public:
  Ref<GameObject> keys;
  Ref<GameObject> touch;

  void Reflect(Visitor& v) override;
  void OnEnable() override;
};

}  // namespace klonkaro
