#include "platform/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/physics/shared_shapes.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Reflect(Visitor& v) {
  Collider::Reflect(v);
  v.Field("size", size_);
}

void BoxCollider::SetSize(Vector3 size) {
  if (!size.isFinite()) return;
  size_ = size;
  ShapeChanged();
}

SharedShapes::Ptr BoxCollider::BuildShape(Vector3 scale) const {
  auto half = [](float edge, float s) { return std::max(std::fabs(edge * s) * 0.5f, kMinimumSize); };
  return SharedShapes::Get<btBoxShape>(
      btVector3(half(size_.x, scale.x), half(size_.y, scale.y), half(size_.z, scale.z)));
}

}  // namespace klonkaro
