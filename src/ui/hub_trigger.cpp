/*
 * Latches on the first entering collider whose rigidbody has no ActorBody, and ignores entries
 * from then on.
 */
#include "ui/hub_trigger.h"

#include "fighters/actor_body.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(HubTrigger);

void HubTrigger::Reflect(Visitor& v) {
  v.Field("isTriggered", isTriggered);
}

void HubTrigger::OnTriggerEnter(Collider& other) {
  if (isTriggered) return;
  Rigidbody* body = other.attachedRigidbody();
  // A collider with no attached rigidbody leaves the latch open.
  if (body && !body->GetComponent<ActorBody>()) isTriggered = true;
}

}  // namespace klonkaro
