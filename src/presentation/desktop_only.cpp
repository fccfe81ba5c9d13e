/*
 * Switches its object off at start on any platform kind but Desktop; nothing here switches it on
 * again.
 */
#include "presentation/desktop_only.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/services/os/operating_system.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(DesktopOnly);

void DesktopOnly::Start() {
  if (OperatingSystem::current().kind() != PlatformKind::Desktop) gameObject().SetActive(false);
}

}  // namespace klonkaro
