#include "platform/physics/plane_collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/component_registry.h"
#include "platform/physics/shared_shapes.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(PlaneCollider);

SharedShapes::Ptr PlaneCollider::BuildShape(Vector3) const {
  return SharedShapes::Get<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
}

}  // namespace klonkaro
