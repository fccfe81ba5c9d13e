/*
 * Grows the object to scale 1 on enable or on request, starting from whatever scale it has, so a
 * visible pop needs Prepare first.
 */
#include "widgets/revealer.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(Revealer);

void Revealer::Reflect(Visitor& v) {
  v.Field("isHorizontal", isHorizontal);
  v.Field("isManual", isManual);
}

void Revealer::OnEnable() {
  if (!isManual) DoReveal(0);
}

void Revealer::DoReveal(float delay) {
  Tween::Scale(transform(), 1.0f, 0.2f).SetDelay(delay).SetRealtime();
}

void Revealer::Prepare() {
  // A reveal still pending or running would grow the object again after the collapse.
  Tween::Kill(transform());
  transform().SetLocalScale(isHorizontal ? Vector3{1, 0, 1} : Vector3{0, 1, 1});
}

}  // namespace klonkaro
