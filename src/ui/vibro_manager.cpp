/*
 * Publishes the component as Game::vibro on Awake, where GameButton looks for it.
 */
#include "ui/vibro_manager.h"

#include "platform/engine/component_registry.h"
#include "shell/game.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(VibroManager);

void VibroManager::Awake() { Game::vibro = this; }

}  // namespace klonkaro
