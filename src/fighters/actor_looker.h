#pragma once
// Turns a fighter's body toward a target, re-aiming every `interval` seconds of game time; stops
// for good when the body is knocked out.

#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class ActorBody;
class Rigidbody;

class ActorLooker final : public Component {
 public:
  Ref<ActorBody> actorBody;
  Ref<Rigidbody> target;
  float interval = 0;
  float rotationSpeed = 8;
  bool lookOnStart = false;

  // The body's object; null without a body.
  Transform* BodyTransform() const;
  void RotateTo(Vector3 direction);
  Quaternion targetRotation() const { return targetRotation_; }

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  Routine Aim();

  Quaternion targetRotation_;
  Subscription noHealth_;
};

}  // namespace klonkaro
