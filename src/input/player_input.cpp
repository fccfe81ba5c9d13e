/*
 * Wires one player's record to its gamepad slot and switches its items on. The sources added here
 * are what InputItem then polls each frame.
 */
#include "input/player_input.h"

#include "input/input_item.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

void PlayerInput::Reflect(Visitor& v) {
  v.Field("moving", moving);
  v.Field("movingGamepad", movingGamepad);
  v.Field("action", action);
  v.Field("secondary", secondary);
  v.Field("pause", pause);
  v.Field("gamepadIndex", gamepadIndex);
  v.Field("screenIndex", screenIndex);
}

// Call once per record, since every call appends the bindings again. Once an item has a button or
// trigger, its pressKey is no longer read; an index outside the slots, such as -1, leaves the keys
// in use.
void PlayerInput::Activate() {
  if (gamepadIndex >= 0 && gamepadIndex < Gamepads::kSlots) {
    const int pad = gamepadIndex;
    if (action) {
      action->buttons.push_back({pad, GamepadButton::RightBumper});
      action->triggers.push_back({pad, GamepadTrigger::Right});
    }
    if (secondary) {
      secondary->buttons.push_back({pad, GamepadButton::LeftBumper});
      secondary->triggers.push_back({pad, GamepadTrigger::Left});
    }
    if (pause) pause->buttons.push_back({pad, GamepadButton::Back});
  }
  for (const Ref<InputItem>* item : {&moving, &movingGamepad, &action, &secondary, &pause})
    if (*item) (*item)->Activate();
}

}  // namespace klonkaro
