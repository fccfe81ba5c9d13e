/*
 * Gives the GameButton beside it an action that asks the operating system layer to quit. Without a
 * GameButton nothing is set.
 */
#include "ui/exit_game_button.h"

#include "platform/engine/component_registry.h"
#include "platform/services/os/operating_system.h"
#include "widgets/game_button.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ExitGameButton);

void ExitGameButton::Start() {
  if (auto* button = GetComponent<GameButton>())
    button->action = [] { OperatingSystem::current().RequestQuit(); };
}

}  // namespace klonkaro
