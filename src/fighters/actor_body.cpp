/*
 * Keeps a fighter's health and turns hits into events, a shown number and a push. A hand calls
 * Damage first, and HitByHand only if Damage returned true. Damage and AddHealth show the result
 * at once and queue a delayed call, which hides the number or, at health 0, announces the
 * knockout.
 */
#include "fighters/actor_body.h"

#include <string>

#include "fighters/actor_controller.h"
#include "fighters/actor_hand.h"
#include "fighters/hands_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/physics/rigidbody.h"
#include "platform/text/world_label.h"
#include "session/game.h"
#include "session/time_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ActorBody);

namespace {
constexpr float kHealthShowSeconds = 0.9f;
}

void ActorBody::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("actor", actor);
  v.Field("handsController", handsController);
  v.Field("healthText", healthText);
  v.Field("hit", hit);
  v.Field("health", health);
  v.Field("team", team);
  v.Field("hitSfx", hitSfx);
  v.Field("obtainRadius", obtainRadius);
}

void ActorBody::Awake() {
  SetHitShown(false);
  SetHealthTextShown(false);
  rigidbody_ = GetComponent<Rigidbody>();
  hands_.clear();
  if (actor)
    for (ActorHand* hand : actor->gameObject().GetComponentsInChildren<ActorHand>(true))
      hands_.emplace_back(hand);
  // Raised last, so listeners receive a body whose rigidbody and hands are already looked up.
  onCreated_.Raise(*this);
}

bool ActorBody::OwnsHand(const ActorHand& hand) const {
  for (const Ref<ActorHand>& h : hands_)
    if (h.get() == &hand) return true;
  return false;
}

void ActorBody::SetHealthTextShown(bool shown) {
  if (healthText) healthText->gameObject().SetActive(shown);
}

void ActorBody::SetHitShown(bool shown) {
  if (hit) hit->SetActive(shown);
}

void ActorBody::ShowHealth() {
  if (!healthText) return;
  healthText->text = health < 2 ? std::string("I") : std::to_string(health);
  SetHealthTextShown(true);
}

// The body may be gone by the time the call comes.
void ActorBody::DelayCall(std::function<void(ActorBody&)> fn) {
  TimeManager* time = Game::time.get();
  // Without a time manager the call is dropped, and what was shown stays up.
  if (!time) return;
  Ref<ActorBody> self(this);
  time->DelayCall(kHealthShowSeconds, [self, fn = std::move(fn)] {
    if (ActorBody* body = self.get()) fn(*body);
  });
}

bool ActorBody::Damage(int dmg) {
  if (health <= 0) return false;
  // Stops at 0: a hit of 3 on health 2 leaves 0, though listeners still get the requested 3.
  health = std::max(0, health - dmg);
  onDamage_.Raise(*this, dmg);
  if (hitSfx) {
    hitSfx->Stop();
    hitSfx->Play();
  }
  if (health <= 0) {
    SetHealthTextShown(false);
    SetHitShown(true);
  } else {
    ShowHealth();
  }
  if (health == 0) noHealth_.Raise(*this);
  const int shownHealth = health;
  DelayCall([shownHealth](ActorBody& body) {
    if (body.health <= 0) {
      onKnockoutShown_.Raise(body);
      return;
    }
    // A later change queues its own call to hide the number. If hits take 5 to 4 and then to 3
    // within the delay, the first call finds 3 instead of 4 and leaves the number up.
    if (body.health == shownHealth) body.SetHealthTextShown(false);
    body.SetHitShown(false);
  });
  return true;
}

void ActorBody::AddHealth(int amount) {
  health += amount;
  ShowHealth();
  const int shownHealth = health;
  DelayCall([shownHealth](ActorBody& body) {
    if (body.health > 0 && body.health == shownHealth) body.SetHealthTextShown(false);
  });
}

void ActorBody::HitByHand(ActorHand& hand, int power) {
  // The striker takes plain Damage without a HitByHand, so two bodies that both hit back cannot
  // set each other off in a loop.
  if (damageBack_ > 0 && hand.actorBody) hand.actorBody->Damage(damageBack_);
  Vector3 handPos = hand.transform().position();
  Vector3 from = hand.parentContainer ? (handPos + hand.parentContainer->position()) * 0.5f : handPos;
  Vector3 offset = transform().position() - from;
  float distance = offset.magnitude();
  // A body right at the push's origin has no direction; it gets no push instead of a division by
  // almost zero.
  Vector3 d = distance > 1e-5f ? offset / distance : Vector3::zero();
  Rigidbody* handBody = hand.rigidbody();
  float s = handBody ? handBody->velocity().magnitude() : 0.0f;
  // Power 1 gives a factor of 1, and each further point adds 0.1: power 3 with punchForce 2 gives
  // 2.4, which a hand speed of 5 turns into an impulse of 12.
  float k = (float(power) * 0.1f + 0.9f) * hand.punchForce;
  if (rigidbody_) rigidbody_->AddForce(d * s * k, ForceMode::Impulse);
}

}  // namespace klonkaro
