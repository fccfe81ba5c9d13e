#pragma once
// Leaves a scene of its own (the stage arena, the lobby) for the hub when its button is clicked.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class BackToHubButton final : public Component {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  Subscription click_;
};

}  // namespace klonkaro
