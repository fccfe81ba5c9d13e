#pragma once
// Static access to the current world's InputService, for game code:
//   Input::GetAxis("WSAD_H"), Input::GetButtonDown("Restart"), Input::GetKeyDown(KeyCode::Escape),
//   Input::touchCount(), Input::GetTouch(0).

#include <string_view>

#include "platform/input/gamepads.h"
#include "platform/input/keyboard.h"
#include "platform/input/touches.h"

namespace klonkaro {

class Input {
 public:
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  static int touchCount();
  static const Touch& GetTouch(int index);

  static Gamepads& gamepads();
};

}  // namespace klonkaro
