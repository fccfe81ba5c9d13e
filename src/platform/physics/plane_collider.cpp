#include "platform/physics/plane_collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/component_registry.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(PlaneCollider);

BulletPool::ShapePtr PlaneCollider::BuildShape(Vector3) const {
  return BulletPool::MakeShape<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
}

}  // namespace klonkaro
