/*
 * Ties the input devices and the named axes to the world's frame loop, offering each SDL event to
 * the keyboard, gamepads and touches in turn.
 */
#include "platform/input/input_service.h"

#include "platform/engine/content.h"
#include "platform/engine/world.h"

namespace klonkaro {

InputService::InputService(World& world) : world_(world) {
  Content& content = world.Service<Content>();
  if (content.Exists("input")) axes_.Load(content.ReadText("input.json"), "input.json");
}

void InputService::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
  keyboard_.HandleEvent(event);
  gamepads_.HandleEvent(event);
  touches_.HandleEvent(event);
}

void InputService::ReleaseAll() {
  keyboard_.ReleaseAll();
  touches_.CancelAll();
}

void InputService::BeginFrame() {
  keyboard_.BeginFrame();
  gamepads_.BeginFrame();
  touches_.BeginFrame();
  // Must come last, since the axes read the key and pad state latched just above.
  axes_.Update(world_.time().unscaledDeltaTime, keyboard_, gamepads_);
}

}  // namespace klonkaro
