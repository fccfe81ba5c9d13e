/*
 * Runs one routine from Start that keeps picking an opponent and hands it to whichever of the
 * three target-driven components sit on this object. The routine ends for good once the body is
 * missing or out of health.
 */
#include "survival/nearest_enemy_targeter.h"

#include "fighters/actor_body.h"
#include "fighters/actor_looker.h"
#include "fighters/looker_on_trig.h"
#include "fighters/mover_on_target.h"
#include "fighters/player_autopilot.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/physics/rigidbody.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(NearestEnemyTargeter);

void NearestEnemyTargeter::Reflect(Visitor& v) {
  v.Field("interval", interval);
}

void NearestEnemyTargeter::Start() {
  StartRoutine(Retarget());
}

Routine NearestEnemyTargeter::Retarget() {
  // The body may sit on a child, while the components below are sought on this object itself.
  ActorBody* self = GetComponentInChildren<ActorBody>();
  while (self && self->health > 0) {
    // When no opponent is found, the previous targets stay until the next pass.
    if (ActorBody* enemy = PlayerAutopilot::NearestOpponent(world(), *self)) {
      if (auto* mover = GetComponent<MoverOnTarget>()) mover->target = &enemy->transform();
      if (auto* looker = GetComponent<ActorLooker>()) looker->target = enemy->rigidbody();
      if (auto* trig = GetComponent<LookerOnTrig>()) trig->target = &enemy->transform();
    }
    co_await WaitSeconds{interval};
  }
}

}  // namespace klonkaro
