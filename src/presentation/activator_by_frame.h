#pragma once
// A check of a list of effects or poses: Space shows each target for exactly one frame, one after
// the other.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace klonkaro {

class ActivatorByFrame final : public Component {
 public:
  std::vector<Ref<GameObject>> targets;

  void Reflect(Visitor& v) override;
  void Update() override;

 private:
  Routine ShowInTurn();
};

}  // namespace klonkaro
