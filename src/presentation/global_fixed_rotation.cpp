/*
 * Sets the world rotation anew at each LateUpdate, to -90 degrees about y while
 * CameraBorder::isRotated is set and to none otherwise.
 */
#include "presentation/global_fixed_rotation.h"

#include "platform/core/quaternion.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/transform.h"
#include "presentation/camera_border.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GlobalFixedRotation);

void GlobalFixedRotation::LateUpdate() {
  transform().SetRotation(CameraBorder::isRotated ? Quaternion::Euler(0, -90, 0) : Quaternion::identity());
}

}  // namespace klonkaro
