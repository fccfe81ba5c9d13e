#include "platform/physics/plane_collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/component_registry.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(PlaneCollider);

std::unique_ptr<btCollisionShape> PlaneCollider::BuildShape(Vector3) const {
  return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
}

}  // namespace klonkaro
