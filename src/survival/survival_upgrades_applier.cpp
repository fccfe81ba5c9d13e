/*
 * Copies saved upgrade levels into the fighter as plain values, so level 3 means health 3 and hand
 * power 3.
 */
#include "survival/survival_upgrades_applier.h"

#include "fighters/actor_body.h"
#include "fighters/actor_hand.h"
#include "platform/engine/component_registry.h"
#include "platform/physics/rigidbody.h"
#include "session/game.h"
#include "session/save_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SurvivalUpgradesApplier);

namespace {
constexpr int kHealthUpgrade = 0, kPowerUpgrade = 1;
}

void SurvivalUpgradesApplier::Start() {
  // Without a save the fighter keeps the values it was built with.
  if (!Game::save) return;
  if (ActorBody* body = GetComponentInChildren<ActorBody>())
    body->health = Game::save->GetSurvivalUpgradeLevel(kHealthUpgrade);
  // Both upgrades reach whatever hands are found below this object.
  for (ActorHand* hand : gameObject().GetComponentsInChildren<ActorHand>())
    hand->power = Game::save->GetSurvivalUpgradeLevel(kPowerUpgrade);
}

}  // namespace klonkaro
