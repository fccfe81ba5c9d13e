/*
 * Decides once, at start, from the browser check, the platform kind and two reflected flags
 * whether its object stays; a refusal switches it off, and otherwise the object's active state is
 * left untouched.
 */
#include "presentation/web_only.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "platform/services/os/operating_system.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(WebOnly);

void WebOnly::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("isMobileOnly", isMobileOnly);
  v.Field("isNotMobileOnly", isNotMobileOnly);
}

void WebOnly::Start() {
  const OperatingSystem& os = OperatingSystem::current();
  const bool phone = os.kind() == PlatformKind::Phone;
  const bool shown = os.inBrowser() && (!isNotMobileOnly || (isMobileOnly && phone));
  if (!shown) gameObject().SetActive(false);
}

}  // namespace klonkaro
