/*
 * Enabling appends this component to one static list and disabling takes it out again, so disabled
 * targets are not listed.
 */
#include "presentation/camera_target.h"

#include <algorithm>

#include "platform/engine/component_registry.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(CameraTarget);

void CameraTarget::OnEnable() {
  all_.push_back(this);
}

void CameraTarget::OnDisable() {
  all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end());
}

}  // namespace klonkaro
