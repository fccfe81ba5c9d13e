#pragma once
// Keeps an object within `radius` of the world origin.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class MaxDistance final : public Component {
 public:
  float radius = 10;
  Ref<Transform> target;

  void Reflect(Visitor& v) override;
  void FixedUpdate() override;
};

}  // namespace klonkaro
