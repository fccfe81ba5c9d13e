#pragma once
// The boot object of every scene load: frame and physics rates, the boot routine and the mode
// loading operations.

#include "platform/engine/component.h"

namespace klonkaro {

class GameManager final : public Component {
 public:
  static inline Ref<GameManager> current;

  int frameRate = 120;
  int physicsRate = 60;

  // Fixed physics step := (1 / physicsRate) x scale seconds.
  void SetFixed(float scale);

  void Reflect(Visitor& v) override;
  void Awake() override;
};

}  // namespace klonkaro
