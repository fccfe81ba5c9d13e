/*
 * Switches its object off at start unless the platform kind is Phone and the game runs outside a
 * browser.
 */
#include "presentation/mobile_only.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/services/os/operating_system.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(MobileOnly);

void MobileOnly::Start() {
  const OperatingSystem& os = OperatingSystem::current();
  if (os.kind() != PlatformKind::Phone || os.inBrowser()) gameObject().SetActive(false);
}

}  // namespace klonkaro
