/*
 * Reflects the two lists and does nothing else with them; the renderer headers complete the types
 * its own header only declares.
 */
#include "presentation/outliner.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(Outliner);

void Outliner::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("sprites", sprites);
  v.Field("lines", lines);
}

}  // namespace klonkaro
