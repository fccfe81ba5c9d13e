/*
 * Eases its object toward a body or target in x and z on each fixed step, keeping its own height.
 */
#include "presentation/camera_follower.h"

#include "platform/core/mathf.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(CameraFollower);

void CameraFollower::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("cam", cam);
  v.Field("target", target);
  v.Field("body", body);
  v.Field("smooth", smooth);
}

void CameraFollower::FixedUpdate() {
  Vector3 own = transform().position();
  // The body wins over the target; with neither, the object stays put.
  Vector3 point = body ? body->transform().position() : (target ? target->position() : own);
  // A step of 0.02 and smooth 5 close a tenth of the gap; the clamp prevents overshooting.
  float k = mathf::Clamp01(Time::fixedDeltaTime() * smooth);
  transform().SetPosition({own.x + (point.x - own.x) * k, own.y, own.z + (point.z - own.z) * k});
}

}  // namespace klonkaro
