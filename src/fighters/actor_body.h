#pragma once
// The core of a fighter: health, team, the floating health number and the knock-back of punches.
// Health 0 means knocked out; NoHealth is raised once, by the hit that reaches 0.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class ActorController;
class ActorHand;
class AudioSource;
class HandsController;
class Rigidbody;
class WorldLabel;

class ActorBody final : public Component {
  // Raised only here; the public names are their sinks.
  static inline Event<ActorBody&, int> onDamage_;
  static inline Event<ActorBody&> onCreated_;
  static inline Event<ActorBody&> onKnockoutShown_;

 public:
  // Every damage taken by any body: (body, requested amount).
  static inline EventSink<ActorBody&, int>& OnDamage = onDamage_;
  // Raised when a body is created, so a mode that referees fighters (the arena) can take it in.
  static inline EventSink<ActorBody&>& OnCreated = onCreated_;
  // A knocked-out body once its last hit has shown: the fighter's figure fades from here.
  static inline EventSink<ActorBody&>& OnKnockoutShown = onKnockoutShown_;

  Ref<ActorController> actor;
  Ref<HandsController> handsController;
  Ref<WorldLabel> healthText;
  Ref<GameObject> hit;
  int health = 1;
  int team = 0;
  EventSink<ActorBody&>& NoHealth = noHealth_;  // raised once, by the hit that reaches 0
  Ref<AudioSource> hitSfx;
  float obtainRadius = 1;

  Rigidbody* rigidbody() const { return rigidbody_.get(); }
  int damageBack() const { return damageBack_; }

  bool OwnsHand(const ActorHand& hand) const;
  void AddHealth(int amount);
  // False (and nothing happens) when the body was already knocked out.
  bool Damage(int dmg);
  void HitByHand(ActorHand& hand, int power);
  bool SameTeam(const ActorBody& other) const { return team == other.team; }
  void ChangeDamageBack(int value) { damageBack_ += value; }

  void Reflect(Visitor& v) override;
  void Awake() override;

 private:
  void ShowHealth();
  void SetHealthTextShown(bool shown);
  void SetHitShown(bool shown);
  void DelayCall(std::function<void(ActorBody&)> fn);

  std::vector<Ref<ActorHand>> hands_;
  Event<ActorBody&> noHealth_;
  Ref<Rigidbody> rigidbody_;
  int damageBack_ = 0;
};

}  // namespace klonkaro
