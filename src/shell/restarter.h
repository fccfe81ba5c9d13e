#pragma once
// Reloads the scene on the R key or the "Restart" input button.

#include "platform/engine/component.h"

namespace klonkaro {

class Restarter final : public Component {
 public:
  bool useKeyboardR = true;
  bool useInputRestart = true;

  void Update() override;
  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
