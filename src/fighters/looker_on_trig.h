#pragma once
// When the target comes within trigDistance, aims the looker `angle` degrees past it, on the side
// where it is, so the turn sweeps the hands across the target.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class ActorLooker;

class LookerOnTrig final : public Component {
 public:
  Ref<Transform> target;
  float trigDistance = 0;
  Ref<ActorLooker> looker;
  float angle = 45;

  bool triged() const { return triged_; }

  void Reflect(Visitor& v) override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void Trigger(Transform& body);

  bool triged_ = false;
};

}  // namespace klonkaro
