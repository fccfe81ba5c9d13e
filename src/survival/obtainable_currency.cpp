/*
 * Measures the distance to the current player each frame until it comes within reach, then homes
 * in. Collecting is separate from homing: the trigger callback credits the value and destroys the
 * object, whether or not the coin was being pulled. One flag each makes the pull and the
 * collection one-way.
 */
#include "survival/obtainable_currency.h"

#include <algorithm>

#include "economy/coins_manager.h"
#include "feedback/vibro_manager.h"
#include "fighters/actor_body.h"
#include "fighters/actor_controller.h"
#include "fighters/targetable_player.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "session/game.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ObtainableCurrency);

namespace {
constexpr float kPopSeconds = 0.2f;
}

void ObtainableCurrency::Reflect(Visitor& v) {
  v.Field("speed", speed);
  v.Field("value", value);
}

void ObtainableCurrency::Awake() {
  // Starts at zero so the tween has something to grow from.
  transform().SetLocalScale(Vector3::zero());
  Tween::Scale(transform(), 1, kPopSeconds);
}

void ObtainableCurrency::Update() {
  ActorBody* player = TargetablePlayer::Current.get();
  if (!player) return;
  const Vector3 toPlayer = player->transform().position() - transform().position();
  const float distance = toPlayer.magnitude();
  // At speed 10 and a 0.02 s frame the step is 0.2; with 0.05 left to go it is cut to 0.05.
  if (isMagneted_) {
    // Never past the player, so a fast coin does not swing back and forth across it.
    transform().Translate(toPlayer.normalized() * std::min(speed * Time::deltaTime(), distance));
  } else if (player->obtainRadius >= distance) {
    // Movement begins on the next Update, as this branch just sets the flag.
    isMagneted_ = true;
  }
}

void ObtainableCurrency::OnTriggerEnter(Collider& other) {
  // A further contact, for instance from another collider of the same fighter, must not add the
  // value again.
  if (isObtained_) return;
  Rigidbody* rb = other.attachedRigidbody();
  ActorBody* body = rb ? rb->GetComponent<ActorBody>() : nullptr;
  if (!body || !body->actor || !body->actor->enabled()) return;
  isObtained_ = true;
  if (CoinsManager* coins = Game::coins.get()) coins->collectedStack += value;
  if (VibroManager* vibro = Game::vibro.get()) vibro->PlayLite();
  world().Destroy(gameObject());
}

}  // namespace klonkaro
