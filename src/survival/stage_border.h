#pragma once
// One side of the stage arena's frame: reports every fighter with health left that touches it. A
// fighter walks fists first, so a wall keeps its body off: the border is best a trigger volume
// that reaches a little in front of the wall.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class ActorBody;
class Rigidbody;

class StageBorder final : public Component {
 public:
  int side = 0;
  EventSink<ActorBody&, int>& OnHit = onHit_;  // (the touching body, side)

  void Reflect(Visitor& v) override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Touch(Rigidbody* rigidbody);

  Event<ActorBody&, int> onHit_;
};

}  // namespace klonkaro
