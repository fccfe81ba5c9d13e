#include "platform/physics/capsule_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/physics/shared_shapes.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Reflect(Visitor& v) {
  Collider::Reflect(v);
  v.Field("radius", radius_);
  v.Field("height", height_);
  v.Field("direction", direction_);
}

void CapsuleCollider::SetRadius(float radius) {
  if (!std::isfinite(radius)) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!std::isfinite(height)) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  direction_ = std::clamp(direction, 0, 2);
  ShapeChanged();
}

SharedShapes::Ptr CapsuleCollider::BuildShape(Vector3 scale) const {
  const float axes[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  const int along = std::clamp(direction_, 0, 2);
  float across = 0;
  for (int i = 0; i < 3; ++i)
    if (i != along) across = std::max(across, axes[i]);
  const float r = std::max(std::fabs(radius_) * across, kMinimumSize);
  // Bullet's height is the straight part between the caps.
  const float straight = std::max(std::fabs(height_) * axes[along] - 2 * r, 0.0f);
  switch (along) {
    case X:
      return SharedShapes::Get<btCapsuleShapeX>(r, straight);
    case Z:
      return SharedShapes::Get<btCapsuleShapeZ>(r, straight);
    default:
      return SharedShapes::Get<btCapsuleShape>(r, straight);
  }
}

}  // namespace klonkaro
