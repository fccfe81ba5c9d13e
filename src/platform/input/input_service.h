#pragma once
// The world's input: keyboard, gamepads, touches and the named axes of assets/input.json (loaded
// when the world's content has that file). The app hands every SDL event to HandleEvent; the
// frame loop's BeginFrame latches them all, then updates the axes with the real (unscaled) frame
// delta, so slow motion never slows the controls.

#include <SDL2/SDL.h>

#include "platform/engine/world_service.h"
#include "platform/input/gamepads.h"
#include "platform/input/input_axes.h"
#include "platform/input/keyboard.h"
#include "platform/input/touches.h"

namespace klonkaro {

class World;

class InputService final : public WorldService {
 public:
  explicit InputService(World& world);

  // Losing the window's focus releases every key and touch, so nothing stays held while away.
  void HandleEvent(const SDL_Event& event);
  void ReleaseAll();

  void BeginFrame() override;

  Keyboard& keyboard() { return keyboard_; }
  Gamepads& gamepads() { return gamepads_; }
  Touches& touches() { return touches_; }
  InputAxes& axes() { return axes_; }

 private:
  World& world_;
  Keyboard keyboard_;
  Gamepads gamepads_;
  Touches touches_;
  InputAxes axes_;
};

}  // namespace klonkaro
