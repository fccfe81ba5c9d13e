#pragma once
// Makes the GameButton beside it quit the game (through the platform, which ends the run).

#include "platform/engine/component.h"

namespace klonkaro {

class ExitGameButton final : public Component {
 public:
  void Start() override;
};

}  // namespace klonkaro
