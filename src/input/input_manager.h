#pragma once
// The players' input records of the loaded scene, found by gamepad index.

#include <vector>

#include "input/player_input.h"
#include "platform/engine/component.h"
#include "session/current.h"

namespace klonkaro {

class InputManager final : public Component {
 public:
  static inline Current<InputManager> current;

  std::vector<PlayerInput> inputs;

  // The first record whose gamepadIndex is `index`; null when none has it.
  PlayerInput* GetInput(int index);

  void Reflect(Visitor& v) override;
  void Awake() override;
};

}  // namespace klonkaro
