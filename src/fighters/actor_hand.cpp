/*
 * Sorts a hand's collisions into scenery, ball and enemy body, in that order. For a body, OnPunch
 * comes first, then Damage, and only a hit that Damage accepts gets the effects and the push from
 * HitByHand. Update counts down the time the hit mark stays visible, which each accepted hit
 * restarts.
 */
#include "fighters/actor_hand.h"

#include "fighters/actor_body.h"
#include "fighters/fx_gen.h"
#include "fighters/game_ball.h"
#include "fighters/hit_fx.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ActorHand);

namespace {
constexpr float kHitShowSeconds = 0.9f;
}  // namespace

void ActorHand::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("actorBody", actorBody);
  v.Field("punchForce", punchForce);
  v.Field("parentContainer", parentContainer);
  v.Field("hit", hit);
  v.Field("colorTarget", colorTarget);
  v.Field("hitVfx", hitVfx);
  v.Field("power", power);
}

void ActorHand::Start() {
  if (hitVfx && colorTarget) hitVfx->SetColor(colorTarget->color);
}

void ActorHand::Update() {
  if (hitDuration_ <= 0) return;
  hitDuration_ -= Time::deltaTime();
  if (hitDuration_ <= 0 && hit) hit->SetActive(false);
}

void ActorHand::OnCollisionEnter(const Collision& collision) {
  if (!actorBody || actorBody->health <= 0) return;
  // A collision that reports no contacts puts its sparks at the hand itself.
  const Vector3 p = collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
  const Color c = colorTarget ? colorTarget->color : Color::white();
  FxGen* fx = FxGen::Instance.get();
  Rigidbody* other = collision.rigidbody();
  if (!other) {
    if (fx) fx->ShowHit(p, c);
    return;
  }
  if (other->GetComponent<GameBall>()) {
    if (fx) fx->ShowBallHit(p, c);
    onBallHit_.Raise(*this);
    return;
  }
  auto* b = other->GetComponent<ActorBody>();
  // Touching its own body or a team mate ends here, without even sparks.
  if (!b || b->OwnsHand(*this) || b->SameTeam(*actorBody)) return;
  // Raised before the health drops, so listeners still find the target standing, even for the
  // punch that knocks it out.
  if (b->health > 0) onPunch_.Raise(*this, *b);
  if (!b->Damage(power)) return;
  if (fx) fx->ShowActorHit(p, c);
  hitDuration_ = kHitShowSeconds;
  if (hit) hit->SetActive(true);
  b->HitByHand(*this, power);
}

}  // namespace klonkaro
