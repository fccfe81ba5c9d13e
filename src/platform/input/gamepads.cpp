/*
 * Keeps eight gamepad slots fed from SDL controllers or from the harness. The start-up scan and
 * device events open and close pads, and BeginFrame polls each open pad into its slot's live
 * state, then shifts now to previous and live to now. Button, stick and trigger readings come from
 * now and previous while the setters write live, so a value set by the harness shows up after the
 * next BeginFrame. Triggers also pass a rest check in BeginFrame and a dead zone on reading.
 */
#include "platform/input/gamepads.h"

#include <cmath>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/mathf.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// SDL's browser backend calls navigator.getGamepads unguarded; without the Gamepad API (node,
// some embedded views) starting it would throw.
// clang-format off
EM_JS(int, klonkaro_has_gamepad_api, (), {
  return typeof navigator !== 'undefined' && !!navigator.getGamepads;
});
// clang-format on
#endif

namespace klonkaro {

namespace {

// Poll indexes this by GamepadButton, so the order must match the enum. The assert below catches a
// missing or extra entry, but not two swapped ones.
constexpr SDL_GameControllerButton kSdlButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
};
static_assert(std::size(kSdlButtons) == static_cast<size_t>(GamepadButton::Count));

constexpr std::pair<std::string_view, GamepadButton> kButtonNames[] = {
    {"A", GamepadButton::A},
    {"B", GamepadButton::B},
    {"X", GamepadButton::X},
    {"Y", GamepadButton::Y},
    {"Back", GamepadButton::Back},
    {"Start", GamepadButton::Start},
    {"LeftBumper", GamepadButton::LeftBumper},
    {"RightBumper", GamepadButton::RightBumper},
};

// A trigger counts as moved once it leaves its rest value by more than this.
constexpr float kTriggerMoveThreshold = 0.05f;

// SDL axes span -32768 to 32767, so full negative deflection divides to slightly below -1 and the
// clamp brings it back.
float AxisValue(SDL_GameController* c, SDL_GameControllerAxis axis) {
  return mathf::Clamp(SDL_GameControllerGetAxis(c, axis) / 32767.0f, -1.0f, 1.0f);
}

float Finite(float v) {
  return std::isfinite(v) ? v : 0.0f;
}

size_t Index(GamepadButton b) {
  return static_cast<size_t>(b);
}

}  // namespace

Gamepads::Gamepads() {
#ifdef __EMSCRIPTEN__
  if (!klonkaro_has_gamepad_api()) {
    Log::Info("Gamepads: this browser has no gamepad support");
    return;
  }
#endif
  subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!subsystem_) {
    Log::Info(std::string("Gamepads: no game controller support (") + SDL_GetError() + ")");
    return;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

Gamepads::~Gamepads() {
  for (Slot& s : slots_) {
    if (s.controller) SDL_GameControllerClose(s.controller);
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<GamepadButton> Gamepads::ButtonFromName(std::string_view name) {
  for (const auto& [n, b] : kButtonNames) {
    if (n == name) return b;
  }
  return std::nullopt;
}

// SDL puts a device index in which for an added pad but an instance id for a removed one. Indices
// shift as pads come and go, so a slot remembers the instance id.
void Gamepads::HandleEvent(const SDL_Event& event) {
  if (!subsystem_) return;
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    Open(event.cdevice.which);
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    Close(event.cdevice.which);
  }
}

void Gamepads::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  Slot* free = nullptr;
  // The loop goes on after finding a free slot, because the pad may already sit in a later one:
  // with slot 0 empty and the pad in slot 1, stopping early would open it twice.
  for (Slot& s : slots_) {
    if (s.controller && s.id == id) return;  // already open: the scan at start and its event
    if (!s.controller && !free) free = &s;
  }
  if (!free) {
    Log::Info("Gamepads: every slot is taken, a pad is ignored");
    return;
  }
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  free->controller = c;
  free->id = id;
  // Drops whatever the harness set while the slot was empty and starts the trigger rest check
  // afresh for this pad.
  free->live = PadState{};
  free->triggerRest = {};
  free->triggerMoved = {};
}

// Only live is cleared, not now, so the next BeginFrame shifts the change through and a button
// held at unplugging still gives one frame of GetButtonUp.
void Gamepads::Close(SDL_JoystickID id) {
  for (Slot& s : slots_) {
    if (s.controller && s.id == id) {
      SDL_GameControllerClose(s.controller);
      s.controller = nullptr;
      s.id = -1;
      s.live = PadState{};
      s.triggerRest = {};
      s.triggerMoved = {};
    }
  }
}

void Gamepads::Poll(Slot& slot) {
  SDL_GameController* c = slot.controller;
  for (size_t b = 0; b < slot.live.buttons.size(); ++b) {
    slot.live.buttons[b] = SDL_GameControllerGetButton(c, kSdlButtons[b]) != 0;
  }
  // SDL reports stick y as positive downward, hence the sign flip.
  slot.live.sticks[0] = {AxisValue(c, SDL_CONTROLLER_AXIS_LEFTX), -AxisValue(c, SDL_CONTROLLER_AXIS_LEFTY)};
  slot.live.sticks[1] = {AxisValue(c, SDL_CONTROLLER_AXIS_RIGHTX), -AxisValue(c, SDL_CONTROLLER_AXIS_RIGHTY)};
  slot.live.triggers[0] = AxisValue(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  slot.live.triggers[1] = AxisValue(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
}

void Gamepads::BeginFrame() {
  for (Slot& s : slots_) {
    if (s.controller) {
      Poll(s);
      for (size_t t = 0; t < 2; ++t) {
        float v = s.live.triggers[t];
        // A pad that starts at a bogus 0.5 gets 0.5 as its rest value and reads 0 while it stays
        // within 0.05 of that. When it drops to 0 the difference is 0.5, and the trigger counts as
        // moved from then on.
        if (!s.triggerRest[t]) {
          if (v != 0) s.triggerRest[t] = v;
        } else if (std::fabs(v - *s.triggerRest[t]) > kTriggerMoveThreshold) {
          s.triggerMoved[t] = true;
        }
      }
    }
    // previous must take now before now takes live, or both would hold the same frame and no edge
    // would be seen. Empty slots shift too, which carries harness values and the releases after an
    // unplug.
    s.previous = s.now;
    s.now = s.live;
  }
}

const Gamepads::Slot* Gamepads::Find(int slot) const {
  return slot >= 0 && slot < kSlots ? &slots_[static_cast<size_t>(slot)] : nullptr;
}

Gamepads::Slot* Gamepads::Find(int slot) {
  return slot >= 0 && slot < kSlots ? &slots_[static_cast<size_t>(slot)] : nullptr;
}

bool Gamepads::connected(int slot) const {
  const Slot* s = Find(slot);
  return s && s->controller;
}

std::string Gamepads::name(int slot) const {
  const Slot* s = Find(slot);
  const char* n = s && s->controller ? SDL_GameControllerName(s->controller) : nullptr;
  return n ? n : "";
}

bool Gamepads::GetButton(int slot, GamepadButton button) const {
  const Slot* s = Find(slot);
  return s && s->now.buttons[Index(button)];
}

bool Gamepads::GetButtonDown(int slot, GamepadButton button) const {
  const Slot* s = Find(slot);
  return s && s->now.buttons[Index(button)] && !s->previous.buttons[Index(button)];
}

bool Gamepads::GetButtonUp(int slot, GamepadButton button) const {
  const Slot* s = Find(slot);
  return s && !s->now.buttons[Index(button)] && s->previous.buttons[Index(button)];
}

Vector2 Gamepads::GetStick(int slot, GamepadStick stick) const {
  const Slot* s = Find(slot);
  return s ? s->now.sticks[static_cast<size_t>(stick)] : Vector2{};
}

float Gamepads::GetTrigger(int slot, GamepadTrigger trigger) const {
  const Slot* s = Find(slot);
  auto t = static_cast<size_t>(trigger);
  if (!s || !s->triggerMoved[t]) return 0;
  float v = s->now.triggers[t];
  if (v <= triggerDeadZone_) return 0;
  // Stretches the travel past the dead zone to 0..1: with a dead zone of 0.1, a value of 0.55
  // gives 0.45 / 0.9 = 0.5.
  return mathf::Clamp01((v - triggerDeadZone_) / (1.0f - triggerDeadZone_));
}

void Gamepads::SetTriggerDeadZone(float deadZone) {
  // The 0.99 cap keeps the divisor in GetTrigger above zero.
  triggerDeadZone_ = mathf::Clamp(Finite(deadZone), 0.0f, 0.99f);
}

void Gamepads::SetButton(int slot, GamepadButton button, bool down) {
  if (Slot* s = Find(slot)) s->live.buttons[Index(button)] = down;
}

void Gamepads::SetStick(int slot, GamepadStick stick, Vector2 value) {
  if (Slot* s = Find(slot)) {
    s->live.sticks[static_cast<size_t>(stick)] = {mathf::Clamp(Finite(value.x), -1.0f, 1.0f),
                                                  mathf::Clamp(Finite(value.y), -1.0f, 1.0f)};
  }
}

void Gamepads::SetTrigger(int slot, GamepadTrigger trigger, float value) {
  if (Slot* s = Find(slot)) {
    auto t = static_cast<size_t>(trigger);
    s->live.triggers[t] = mathf::Clamp01(Finite(value));
    // The rest check runs only for slots with a controller, so without this an empty slot's
    // trigger would keep reading 0.
    s->triggerMoved[t] = true;
  }
}

bool Gamepads::Rumble(int slot, float low, float high, int milliseconds) {
  Slot* s = Find(slot);
  if (!s || !s->controller) return false;
  auto strength = [](float v) { return static_cast<Uint16>(mathf::Clamp01(Finite(v)) * 0xFFFF); };
  return SDL_GameControllerRumble(s->controller, strength(low), strength(high),
                                  static_cast<Uint32>(milliseconds > 0 ? milliseconds : 0)) == 0;
}

bool Gamepads::HasRumble(int slot) const {
  const Slot* s = Find(slot);
  return s && s->controller && SDL_GameControllerHasRumble(s->controller);
}

}  // namespace klonkaro
