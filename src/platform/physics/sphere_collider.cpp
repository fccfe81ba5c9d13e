#include "platform/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/physics/shared_shapes.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Reflect(Visitor& v) {
  Collider::Reflect(v);
  v.Field("radius", radius_);
}

void SphereCollider::SetRadius(float radius) {
  if (!std::isfinite(radius)) return;
  radius_ = radius;
  ShapeChanged();
}

SharedShapes::Ptr SphereCollider::BuildShape(Vector3 scale) const {
  float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return SharedShapes::Get<btSphereShape>(std::max(std::fabs(radius_) * s, kMinimumSize));
}

}  // namespace klonkaro
