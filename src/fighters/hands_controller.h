#pragma once
// Holds a fighter's hands swinging (pose 0, clamped) while it moves, or, with blocking, raised in
// a guard (pose 1, unclamped) while it stands still.

#include "platform/core/enum_names.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class ActorController;
class ActorFollowerController;

class HandsController final : public Component {
 public:
  enum class State : int { Default = 0, Block = 1, Swing = 2 };

  Ref<ActorController> actor;
  Ref<ActorFollowerController> actorFollower;
  State currentState = State::Default;
  bool useAutoBlock = false;

  void SetState(State state);

  void Reflect(Visitor& v) override;
  void Update() override;
};
KLONKARO_ENUM_NAMES(HandsController::State, Default, Block, Swing)

}  // namespace klonkaro
