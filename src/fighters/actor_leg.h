#pragma once
// One procedurally stepping foot: planted while another steps, otherwise landing ahead of its
// anchor in proportion to the body's speed, never further than maxDistance from the anchor.

#include "platform/core/vector3.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class Rigidbody;

class ActorLeg final : public Component {
 public:
  Ref<Transform> leg;
  Ref<Transform> targetPos;
  float distancePerUnitSpeed = 0;
  Ref<Rigidbody> targetSpeed;
  float smooth = 0;
  float maxDistance = 0;
  float rotationSpeed = 0;
  bool updateTarget = false;

  Vector3 targetPosition() const { return targetPosition_; }

  void Reflect(Visitor& v) override;
  void Start() override;
  void FixedUpdate() override;

 private:
  Vector3 targetPosition_;
};

}  // namespace klonkaro
