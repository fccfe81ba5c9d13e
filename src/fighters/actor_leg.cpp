/*
 * Places a foot near its anchor on each physics step. While updateTarget is set, the remembered
 * target eases towards a point ahead of the anchor; otherwise it stays fixed in the world.
 */
#include "fighters/actor_leg.h"

#include "platform/core/mathf.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ActorLeg);

void ActorLeg::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("leg", leg);
  v.Field("targetPos", targetPos);
  v.Field("distancePerUnitSpeed", distancePerUnitSpeed);
  v.Field("targetSpeed", targetSpeed);
  v.Field("smooth", smooth);
  v.Field("maxDistance", maxDistance);
  v.Field("rotationSpeed", rotationSpeed);
  v.Field("updateTarget", updateTarget);
}

void ActorLeg::Start() {
  if (targetPos) targetPosition_ = targetPos->position();
}

void ActorLeg::FixedUpdate() {
  if (!leg || !targetPos) return;
  const float dt = Time::fixedDeltaTime();
  Vector3 v = targetSpeed ? targetSpeed->velocity() : Vector3::zero();
  Vector3 a = targetPos->position();
  if (updateTarget) {
    Vector3 foot = leg->position();
    // At speed 2 and distancePerUnitSpeed 0.1 the goal lies 0.2 ahead of the anchor.
    targetPosition_ = foot + (a + v * distancePerUnitSpeed - foot) * mathf::Clamp01(dt * smooth);
  }
  // The limit holds for a planted foot too: once the anchor has moved further than maxDistance
  // away, the foot is dragged along.
  leg->SetPosition(a + Vector3::ClampMagnitude(targetPosition_ - a, maxDistance));
  leg->SetRotation(Quaternion::Lerp(leg->rotation(), targetPos->rotation(), rotationSpeed * dt));
}

}  // namespace klonkaro
