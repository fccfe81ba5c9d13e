/*
 * Awake points Game::screenShake at this component; one that wakes later takes its place.
 */
#include "presentation/screen_shake.h"

#include "platform/engine/component_registry.h"
#include "session/game.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ScreenShake);

void ScreenShake::Awake() {
  Game::screenShake = this;
}

}  // namespace klonkaro
