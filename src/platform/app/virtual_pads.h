#pragma once
// Gamepads that exist only in software (SDL's virtual joysticks), for the harness: plugged in and
// pulled out as a real pad would be, so the game's hot-plug paths run; their sticks are set on the
// device itself, since a slot holding a pad reads the pad at every poll.

#include <SDL2/SDL.h>

#include <map>

#include "platform/core/vector2.h"
#include "platform/input/gamepads.h"

namespace klonkaro {

class VirtualPads {
 public:
  explicit VirtualPads(Gamepads& pads) : pads_(pads) {}
  ~VirtualPads();
  VirtualPads(const VirtualPads&) = delete;
  VirtualPads& operator=(const VirtualPads&) = delete;

  // The slot the new pad took; -1 when SDL has no virtual pad to give (SDL_GetError says why) or
  // every slot is taken.
  int Plug();
  // False when no virtual pad is in the slot.
  bool Pull(int slot);
  // False when no virtual pad is in the slot: its values are the slot's own then.
  bool SetStick(int slot, GamepadStick stick, Vector2 value);

 private:
  void Announce(Uint32 type, Sint32 which);

  Gamepads& pads_;
  std::map<int, SDL_Joystick*> plugged_;  // by slot
};

}  // namespace klonkaro
