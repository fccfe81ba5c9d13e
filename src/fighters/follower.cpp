/*
 * Pulls a body toward targetPos on each physics step by blending its velocity toward a wanted one.
 * Without a body, or with a kinematic one, it eases this object's own position instead.
 */
#include "fighters/follower.h"

#include "fighters/actor_controller.h"
#include "platform/core/mathf.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(Follower);

void Follower::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("speed", speed);
  v.Field("smooth", smooth);
  v.Field("body", body);
  v.Field("useClampDistance", useClampDistance);
  v.Field("clampDistance", clampDistance);
  v.Field("targetPos", targetPos);
  v.Field("poses", poses);
}

void Follower::Awake() {
  if (auto* actor = GetComponentInParent<ActorController>(true))
    clampDistance *= actor->transform().lossyScale().x;
}

void Follower::SetTargetPos(int index) {
  if (index >= 0 && index < static_cast<int>(poses.size())) targetPos = poses[static_cast<size_t>(index)];
}

void Follower::FixedUpdate() {
  if (!targetPos) return;
  // The share of the gap closed per step: a 0.02 s step with smooth 4 gives 0.08. The clamp keeps
  // a large smooth from overshooting.
  const float k = mathf::Clamp01(Time::fixedDeltaTime() * smooth);
  const Vector3 target = targetPos->position();
  Rigidbody* rb = body.get();
  if (!rb || rb->isKinematic()) {
    Vector3 p = transform().position();
    transform().SetPosition(p + (target - p) * k);
    return;
  }
  Vector3 o = target - rb->transform().position();
  // A body too far off is moved at once to clampDistance from the target, on the same side, and
  // steered from there.
  if (useClampDistance && o.magnitude() > clampDistance) {
    o = o.normalized() * clampDistance;
    rb->SetPosition(target - o);
  }
  // Full speed beyond one unit, proportionally less inside it: at 0.25 units the wanted speed is a
  // quarter of `speed`.
  Vector3 d = o.sqrMagnitude() <= 1 ? o : o.normalized();
  Vector3 v = rb->velocity();
  rb->SetVelocity(v + (d * speed - v) * k);
}

}  // namespace klonkaro
