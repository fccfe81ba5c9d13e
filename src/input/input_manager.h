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

  // The first record whose gamepadIndex is `index`; null when none has it, or when `index` is a
  // gamepad slot (0..7) with no pad in it.
  PlayerInput* GetInput(int index);
  // The record of `index` whether or not its pad is in: a fighter holding it stands still while
  // the pad is out and answers it again once it is back.
  PlayerInput* GetRecord(int index);

  void Reflect(Visitor& v) override;
  void Awake() override;
};

}  // namespace klonkaro
