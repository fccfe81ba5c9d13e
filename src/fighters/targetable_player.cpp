/*
 * On waking, finds the ActorBody among its object's children and publishes it as Current.
 */
#include "fighters/targetable_player.h"

#include "fighters/actor_body.h"
#include "platform/engine/component_registry.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(TargetablePlayer);

void TargetablePlayer::Awake() {
  Current = gameObject().GetComponentInChildren<ActorBody>(true);
}

}  // namespace klonkaro
