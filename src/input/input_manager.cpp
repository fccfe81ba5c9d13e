#include "input/input_manager.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/input/input.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(InputManager);

void InputManager::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("inputs", inputs);
}

void InputManager::Awake() {
  current.Set(*this);
  for (PlayerInput& input : inputs) input.Activate();
}

PlayerInput* InputManager::GetInput(int index) {
  // A gamepad's record stands for the pad itself: none while its slot is empty (a pulled pad).
  if (index >= 0 && index < Gamepads::kSlots && !Input::gamepads().connected(index)) return nullptr;
  return GetRecord(index);
}

PlayerInput* InputManager::GetRecord(int index) {
  for (PlayerInput& input : inputs)
    if (input.gamepadIndex == index) return &input;
  return nullptr;
}

}  // namespace klonkaro
