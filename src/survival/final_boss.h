#pragma once
// A world's boss: once worn down to healthValue its health text turns colour and it is let turn
// freely about the vertical, once.

#include "platform/core/color.h"
#include "platform/engine/component.h"

namespace klonkaro {

class ActorBody;
class Rigidbody;
class WorldLabel;

class FinalBoss final : public Component {
 public:
  Ref<WorldLabel> colorText;
  int healthValue = 5;
  Ref<ActorBody> actorBody;
  Ref<Rigidbody> _rigidbody;
  Color color{1, 0, 0, 1};

  bool triggered() const { return triggered_; }

  void Update() override;
  void Reflect(Visitor& v) override;

 private:
  bool triggered_ = false;
};

}  // namespace klonkaro
