#include "fighters/game_ball.h"

#include "platform/engine/component_registry.h"

namespace klonkaro {

// The fighters recognise the ball by this registered name (they know nothing of the hub).
KLONKARO_REGISTER_COMPONENT(GameBall);

}  // namespace klonkaro
