/*
 * Turns a body towards its target in two parts: Aim samples the direction once per interval into
 * targetRotation_, and Update eases the body towards that sample on each frame. A knockout
 * disables the component.
 */
#include "fighters/actor_looker.h"

#include "fighters/actor_body.h"
#include "fighters/targetable_player.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ActorLooker);

void ActorLooker::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("actorBody", actorBody);
  v.Field("target", target);
  v.Field("interval", interval);
  v.Field("rotationSpeed", rotationSpeed);
  v.Field("lookOnStart", lookOnStart);
}

Transform* ActorLooker::BodyTransform() const {
  return actorBody ? &actorBody->transform() : nullptr;
}

void ActorLooker::Start() {
  if (!target && TargetablePlayer::Current) target = TargetablePlayer::Current->rigidbody();
  // Starting from the body's own rotation keeps Update from turning it before the first aim, or at
  // all when lookOnStart is off.
  if (Transform* body = BodyTransform()) targetRotation_ = body->rotation();
  if (lookOnStart) StartRoutine(Aim());
  if (actorBody) noHealth_ = actorBody->NoHealth.Subscribe([this](ActorBody&) { SetEnabled(false); });
}

Routine ActorLooker::Aim() {
  for (;;) {
    // The wait comes first, so the first aim is one interval after Start; body and target are
    // checked again after each wait.
    co_await WaitSeconds{interval};
    Transform* body = BodyTransform();
    if (target && body) RotateTo(target->transform().position() - body->position());
  }
}

void ActorLooker::RotateTo(Vector3 direction) {
  targetRotation_ =
      Quaternion::LookRotation(direction.magnitude() > 1e-5f ? direction.normalized() : Vector3::zero());
}

void ActorLooker::Update() {
  // With rotationSpeed 5, a frame of 0.02 s covers 10% of the remaining turn.
  if (Transform* body = BodyTransform())
    body->SetRotation(Quaternion::Lerp(body->rotation(), targetRotation_, rotationSpeed * Time::deltaTime()));
}

}  // namespace klonkaro
