#pragma once
// A fighter's hand. There is no punch button: a hand touching another fighter's body lands a
// punch (damage, knock-back, slow motion, sparks); touching scenery only throws sparks.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class ActorBody;
class HitFX;
class Rigidbody;
class SpriteRenderer;

class ActorHand final : public Component {
 public:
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
