/*
 * Holds an offset as plain data: it is reflected under its name, and nothing here applies it.
 */
#include "presentation/global_offseter.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GlobalOffseter);

void GlobalOffseter::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("offset", offset);
}

}  // namespace klonkaro
