#pragma once
// A latch volume of the hub: set once something without an ActorBody (the ball) enters it.

#include "platform/engine/component.h"

namespace klonkaro {

class HubTrigger final : public Component {
 public:
  bool isTriggered = false;

  void Reflect(Visitor& v) override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace klonkaro
