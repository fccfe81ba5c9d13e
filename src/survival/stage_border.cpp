/*
 * Funnels solid collisions and trigger entries into one check, then raises the hit event with the
 * body and this border's side number.
 */
#include "survival/stage_border.h"

#include "fighters/actor_body.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(StageBorder);

void StageBorder::Reflect(Visitor& v) {
  v.Field("side", side);
}

void StageBorder::OnCollisionEnter(const Collision& collision) {
  Touch(collision.rigidbody());
}

void StageBorder::OnTriggerEnter(Collider& other) {
  Touch(other.attachedRigidbody());
}

// Contacts without a rigidbody, or whose rigidbody has no ActorBody on its object, are ignored.
void StageBorder::Touch(Rigidbody* rigidbody) {
  ActorBody* body = rigidbody ? rigidbody->GetComponent<ActorBody>() : nullptr;
  if (body && body->health > 0) onHit_.Raise(*body, side);
}

}  // namespace klonkaro
