#pragma once
// Marks the player's fighter; Current is its body, the default target of the enemies.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class ActorBody;

class TargetablePlayer final : public Component {
 public:
  static inline Ref<ActorBody> Current;

  void Awake() override;
};

}  // namespace klonkaro
