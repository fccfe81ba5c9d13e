#pragma once
// The two-player pane of the mode menu: its button starts a match of two people on this device,
// with no stake.

#include "platform/engine/component.h"

namespace klonkaro {

class GameButton;

class Arena2UI final : public Component {
 public:
  Ref<GameButton> vsPlayerButton;

  void Reflect(Visitor& v) override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace klonkaro
