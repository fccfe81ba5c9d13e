#pragma once
// Registers itself as the game's screen shake; the shake itself is still to come.

#include "platform/engine/component.h"

namespace klonkaro {

class ScreenShake final : public Component {
 public:
  void Awake() override;
};

}  // namespace klonkaro
