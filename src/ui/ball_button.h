#pragma once
// The button that starts the ball game.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class BallButton final : public Component {
 public:
  void Select();

  void Start() override;
  void OnDestroy() override { click_.Reset(); }

 private:
  Subscription click_;
};

}  // namespace klonkaro
