/*
 * Reads the platform kind each time the object is enabled and sets the two hints to opposite
 * states from it; an unset hint is skipped.
 */
#include "ui/input_hint_ui.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/services/os/operating_system.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(InputHintUI);

void InputHintUI::Reflect(Visitor& v) {
  v.Field("keys", keys);
  v.Field("touch", touch);
}

void InputHintUI::OnEnable() {
  const bool phone = OperatingSystem::current().kind() == PlatformKind::Phone;
  if (keys) keys->SetActive(!phone);
  if (touch) touch->SetActive(phone);
}

}  // namespace klonkaro
