#pragma once
// Keeps its object hidden until the player is past the first levels (GameShell::IsOnboarding).

#include "platform/engine/component.h"

namespace klonkaro {

class HideDuringOnboarding final : public Component {
 public:
  void Start() override;
};

}  // namespace klonkaro
