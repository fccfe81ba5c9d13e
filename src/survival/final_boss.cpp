/*
 * Polls the watched body's health each frame and reacts the first time it is at or below the
 * limit.
 */
#include "survival/final_boss.h"

#include "fighters/actor_body.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/physics/rigidbody.h"
#include "platform/text/world_label.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(FinalBoss);

void FinalBoss::Reflect(Visitor& v) {
  v.Field("colorText", colorText);
  v.Field("healthValue", healthValue);
  v.Field("actorBody", actorBody);
  v.Field("_rigidbody", _rigidbody);
  v.Field("color", color);
}

void FinalBoss::Update() {
  if (triggered_ || !actorBody || actorBody->health > healthValue) return;
  // Set before the effects, so a missing label or rigidbody does not cause another attempt next
  // frame.
  triggered_ = true;
  if (colorText) colorText->color = color;
  // Clears just the Y rotation bit; the other constraints stay.
  if (_rigidbody)
    _rigidbody->SetConstraints(_rigidbody->constraints() & ~RigidbodyConstraints::FreezeRotationY);
}

}  // namespace klonkaro
