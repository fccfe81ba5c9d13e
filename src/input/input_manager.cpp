#include "input/input_manager.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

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
  for (PlayerInput& input : inputs)
    if (input.gamepadIndex == index) return &input;
  return nullptr;
}

}  // namespace klonkaro
