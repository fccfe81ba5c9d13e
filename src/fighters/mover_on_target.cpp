/*
 * Turns the distance to the target into movement input for the actor controller on each physics
 * step. isMoving_ remembers whether the fighter is walking, since between the two distances that
 * decides what it does next.
 */
#include "fighters/mover_on_target.h"

#include "fighters/actor_body.h"
#include "fighters/actor_controller.h"
#include "fighters/targetable_player.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(MoverOnTarget);

void MoverOnTarget::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("target", target);
  v.Field("actorBody", actorBody);
  v.Field("actorController", actorController);
  v.Field("startMoveFromDistance", startMoveFromDistance);
  v.Field("stopMoveOnDistance", stopMoveOnDistance);
}

void MoverOnTarget::Start() {
  if (!target && TargetablePlayer::Current) target = &TargetablePlayer::Current->transform();
  if (!actorBody) actorBody = gameObject().GetComponentInChildren<ActorBody>(true);
}

void MoverOnTarget::Steer(Vector2 input) {
  if (!actorController) return;
  actorController->inputHV = input;
  actorController->UpdateDirection();
}

void MoverOnTarget::FixedUpdate() {
  if (!target || !actorBody) return;
  Vector3 body = actorBody->transform().position();
  Vector3 aim = target->position();
  float d = Vector3::Distance(body, aim);
  // With 4 and 2, a fighter 3 units away keeps walking if it was walking and keeps standing if it
  // was standing. The start distance must stay above the stop distance, or the fighter flips
  // between the two on successive steps.
  if (!isMoving_) {
    if (d < startMoveFromDistance) return Steer({});
    isMoving_ = true;
  } else if (d <= stopMoveOnDistance) {
    isMoving_ = false;
    return Steer({});
  }
  // Floor x and z become the input's two axes; the offset is not normalised, so its length grows
  // with distance.
  Steer({aim.x - body.x, aim.z - body.z});
}

}  // namespace klonkaro
