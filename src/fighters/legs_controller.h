#pragma once
// Steps a fighter's legs one at a time, each for updateTime seconds of game time.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class ActorLeg;
class Rigidbody;

class LegsController final : public Component {
 public:
  std::vector<Ref<ActorLeg>> legs;
  float updateTime = 0.25f;
  Ref<Rigidbody> speedBody;
  float speedModifier = 0;

  int activeIndex() const { return activeIndex_; }

  void Reflect(Visitor& v) override;
  void Update() override;

 private:
  int activeIndex_ = 0;
  float updateT_ = 0;
};

}  // namespace klonkaro
