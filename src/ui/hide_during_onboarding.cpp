/*
 * Sets its object's active state once, at Start: off during onboarding, on otherwise.
 */
#include "ui/hide_during_onboarding.h"

#include "platform/engine/component_registry.h"
#include "session/game_shell.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(HideDuringOnboarding);

void HideDuringOnboarding::Start() {
  gameObject().SetActive(!GameShell::IsOnboarding());
}

}  // namespace klonkaro
