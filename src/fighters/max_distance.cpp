/*
 * On each physics step, brings a target that has strayed beyond the radius straight back toward
 * the origin: with radius 10, (0, 0, 12) becomes (0, 0, 10).
 */
#include "fighters/max_distance.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(MaxDistance);

void MaxDistance::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("radius", radius);
  v.Field("target", target);
}

void MaxDistance::FixedUpdate() {
  if (!target) return;
  Vector3 p = target->position();
  if (p.magnitude() > radius) target->SetPosition(p.normalized() * radius);
}

}  // namespace klonkaro
