/*
 * Acts on the press itself, not on a completed click, and ignores buttons other than 0 and an
 * empty url.
 */
#include "services/pointer_url.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/services/os/operating_system.h"
#include "platform/ui/pointer_event_data.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(PointerURL);

void PointerURL::Reflect(Visitor& v) {
  v.Field("url", url);
}

void PointerURL::OnPointerDown(const PointerEventData& data) {
  if (data.button == 0 && !url.empty()) OperatingSystem::current().OpenURL(url);
}

}  // namespace klonkaro
