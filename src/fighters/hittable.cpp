/*
 * Registers the component and exposes its team and threshold to the visitor, after the base
 * fields.
 */
#include "fighters/hittable.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(Hittable);

void Hittable::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("team", team);
  v.Field("threshold", threshold);
}

}  // namespace klonkaro
