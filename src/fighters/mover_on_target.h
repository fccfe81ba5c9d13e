#pragma once
// Walks a fighter toward its target while it is far (from startMoveFromDistance) and stands
// still once it is close (stopMoveOnDistance); in between it keeps doing what it did.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class ActorBody;
class ActorController;

class MoverOnTarget final : public Component {
 public:
  Ref<Transform> target;
  Ref<ActorBody> actorBody;
  Ref<ActorController> actorController;
  float startMoveFromDistance = 4;
  float stopMoveOnDistance = 2;

  bool isMoving() const { return isMoving_; }

  void Reflect(Visitor& v) override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void Steer(Vector2 input);

  bool isMoving_ = false;
};

}  // namespace klonkaro
