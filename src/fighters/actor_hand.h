#pragma once
// A fighter's hand. There is no punch button: a hand touching another fighter's body lands a
// punch (damage, knock-back, sparks); touching scenery only throws sparks. What a hit feels like
// beyond that (slow motion) listens to the events below.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class ActorBody;
class HitFX;
class Rigidbody;
class SpriteRenderer;

class ActorHand final : public Component {
  // Raised only here; the public names are their sinks.
  static inline Event<ActorHand&, ActorBody&> onPunch_;
  static inline Event<ActorHand&> onBallHit_;

 public:
  // A hand reaching a standing enemy body, before the damage: (hand, the body it struck).
  static inline EventSink<ActorHand&, ActorBody&>& OnPunch = onPunch_;
  // A hand touching the hub's ball.
  static inline EventSink<ActorHand&>& OnBallHit = onBallHit_;

  Ref<ActorBody> actorBody;
  float punchForce = 1;
  Ref<Transform> parentContainer;
  Ref<GameObject> hit;
  Ref<SpriteRenderer> colorTarget;
  Ref<HitFX> hitVfx;
  int power = 1;

  Rigidbody* rigidbody() const { return GetComponent<Rigidbody>(); }
  float hitDuration() const { return hitDuration_; }

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  float hitDuration_ = 0;
};

}  // namespace klonkaro
