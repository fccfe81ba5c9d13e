/*
 * Watches the distance between the looker's body and the target on each physics step and orders
 * one turn each time the target comes into range.
 */
#include "fighters/looker_on_trig.h"

#include "fighters/actor_body.h"
#include "fighters/actor_looker.h"
#include "fighters/targetable_player.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LookerOnTrig);

void LookerOnTrig::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("target", target);
  v.Field("trigDistance", trigDistance);
  v.Field("looker", looker);
  v.Field("angle", angle);
}

void LookerOnTrig::Start() {
  if (!target && TargetablePlayer::Current) target = &TargetablePlayer::Current->transform();
}

void LookerOnTrig::FixedUpdate() {
  Transform* body = looker ? looker->BodyTransform() : nullptr;
  if (!target || !body) return;
  if (Vector3::Distance(body->position(), target->position()) < trigDistance) {
    // Fires once per approach; the target has to leave trigDistance before the next turn can be
    // triggered.
    if (triged_) return;
    triged_ = true;
    Trigger(*body);
  } else {
    triged_ = false;
  }
}

void LookerOnTrig::Trigger(Transform& body) {
  Vector3 o = target->position() - body.position();
  float s = Vector3::SignedAngle(body.forward(), o, Vector3::up());
  // The offset is swung further to the side the target is already on: a target 30 degrees to one
  // side with angle 45 gives an aim 75 degrees from the body's forward. Dead ahead takes the
  // negative side.
  Vector3 turned = Quaternion::AngleAxis(s > 0 ? angle : -angle, Vector3::up()) * o;
  looker->RotateTo(turned);
}

}  // namespace klonkaro
