#pragma once
// Closes the coins screen registered in the game UI.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class CloseCoinsScreenButton final : public Component {
 public:
  void Start() override;
  void OnDestroy() override { click_.Reset(); }

 private:
  Subscription click_;
};

}  // namespace klonkaro
