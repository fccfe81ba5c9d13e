/*
 * Forwards static calls from game code to the keyboard, pads, touches and named axes of the
 * current world's input service. It holds no state, so readings change only when that service
 * does.
 */
#include "platform/input/input.h"

#include "platform/engine/world.h"
#include "platform/input/input_service.h"

namespace klonkaro {

namespace {
// Looked up on each call rather than cached, so a change of current world takes effect at once.
// The first request in a world creates the service.
InputService& Service() {
  return World::current().Service<InputService>();
}
}  // namespace

float Input::GetAxis(std::string_view name) {
  return Service().axes().GetAxis(name);
}
float Input::GetAxisRaw(std::string_view name) {
  return Service().axes().GetAxisRaw(name);
}
bool Input::GetButton(std::string_view name) {
  return Service().axes().GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
  return Service().axes().GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
  return Service().axes().GetButtonUp(name);
}

bool Input::GetKey(KeyCode key) {
  return Service().keyboard().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  return Service().keyboard().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  return Service().keyboard().GetKeyUp(key);
}

int Input::touchCount() {
  return Service().touches().touchCount();
}
const Touch& Input::GetTouch(int index) {
  return Service().touches().GetTouch(index);
}

Gamepads& Input::gamepads() {
  return Service().gamepads();
}

}  // namespace klonkaro
