#pragma once
// One player's logical inputs and the gamepad slot that feeds them (-1: none).

#include "platform/engine/ref.h"

namespace klonkaro {

class InputItem;
class Visitor;

struct PlayerInput {
  Ref<InputItem> moving;
  Ref<InputItem> movingGamepad;
  Ref<InputItem> action;
  Ref<InputItem> secondary;
  Ref<InputItem> pause;
  int gamepadIndex = -1;
  int screenIndex = -1;

  // Gives the press items their gamepad's bumpers, triggers and back button, and activates the items.
  void Activate();
  void Reflect(Visitor& v);
};

}  // namespace klonkaro
