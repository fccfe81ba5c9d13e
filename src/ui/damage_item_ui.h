#pragma once
// One floating damage number: it follows its body on screen, rises, shrinks away and is removed
// after `duration` seconds of game time.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class ActorBody;
class LabelUI;

class DamageItemUI final : public Component {
 public:
  Ref<LabelUI> label;
  float duration = 2;

  void Show(ActorBody& actorBody, int dmg);

  void Reflect(Visitor& v) override;
  void Update() override;

 private:
  void Follow();

  Ref<ActorBody> target_;
  float currentDuration_ = 0;
};

}  // namespace klonkaro
