#include "ui/game_hud.h"

#include "platform/engine/component_registry.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameHUD);

}  // namespace klonkaro
