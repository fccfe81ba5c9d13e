/*
 * Publishes the scene's shake component through Game::screenShake as soon as it wakes.
 */
#include "fighters/screen_shake.h"

#include "platform/engine/component_registry.h"
#include "shell/game.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ScreenShake);

void ScreenShake::Awake() {
  Game::screenShake = this;
}

}  // namespace klonkaro
