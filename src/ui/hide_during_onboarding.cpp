#include "ui/hide_during_onboarding.h"

#include "platform/engine/component_registry.h"
#include "shell/game_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(HideDuringOnboarding);

void HideDuringOnboarding::Start() { gameObject().SetActive(!GameManager::IsOnboarding()); }

}  // namespace klonkaro
