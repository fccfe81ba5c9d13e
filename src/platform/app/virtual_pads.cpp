/*
 * Puts SDL virtual joysticks into the game's pad slots and drives their sticks. Plug attaches a
 * device, announces it to Gamepads and learns its slot from what changed; SetStick and Pull then
 * look the open joystick up by that slot. Events go straight to Gamepads, so Plug can read the
 * slots right after announcing.
 */
#include "platform/app/virtual_pads.h"

#include <cmath>

namespace klonkaro {

namespace {
// Clamping first makes the product fit Sint16: 0.5 gives 16384 and -3 gives -32767.
Sint16 AxisValue(float v) {
  return static_cast<Sint16>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767));
}
}  // namespace

VirtualPads::~VirtualPads() {
  while (!plugged_.empty()) Pull(plugged_.begin()->first);
}

void VirtualPads::Announce(Uint32 type, Sint32 which) {
  SDL_Event event{};
  event.type = type;
  // An added event carries a device index, a removed event an instance id.
  event.cdevice.which = which;
  pads_.HandleEvent(event);
}

int VirtualPads::Plug() {
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  if (device < 0) return -1;
  bool before[Gamepads::kSlots];
  for (int s = 0; s < Gamepads::kSlots; ++s) before[s] = pads_.connected(s);
  SDL_Joystick* joystick = SDL_JoystickOpen(device);
  Announce(SDL_CONTROLLERDEVICEADDED, device);
  // The new slot is the one connected now but not before: with 0 and 2 already taken, this may
  // find 1.
  for (int s = 0; s < Gamepads::kSlots; ++s) {
    if (before[s] || !pads_.connected(s)) continue;
    plugged_[s] = joystick;
    return s;
  }
  if (joystick) SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(device);
  return -1;
}

bool VirtualPads::Pull(int slot) {
  auto it = plugged_.find(slot);
  if (it == plugged_.end()) return false;
  SDL_Joystick* joystick = it->second;
  plugged_.erase(it);
  // The id must be read while the joystick is open; device indices shift as pads come and go, so
  // the device is found again by id.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
  SDL_JoystickClose(joystick);
  for (int device = 0; device < SDL_NumJoysticks(); ++device) {
    if (SDL_JoystickGetDeviceInstanceID(device) != id) continue;
    SDL_JoystickDetachVirtual(device);
    break;
  }
  Announce(SDL_CONTROLLERDEVICEREMOVED, id);
  return true;
}

bool VirtualPads::SetStick(int slot, GamepadStick stick, Vector2 value) {
  auto it = plugged_.find(slot);
  if (it == plugged_.end()) return false;
  const bool left = stick == GamepadStick::Left;
  SDL_JoystickSetVirtualAxis(it->second, left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX,
                             AxisValue(value.x));
  // The game reads y up; SDL's pads report it down.
  SDL_JoystickSetVirtualAxis(it->second, left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY,
                             AxisValue(-value.y));
  SDL_JoystickUpdate();
  return true;
}

}  // namespace klonkaro
