/*
 * Registers a component without data or behaviour; its presence is the mark.
 */
#include "fighters/player_assigner.h"

#include "platform/engine/component_registry.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(PlayerAssigner);

}  // namespace klonkaro
