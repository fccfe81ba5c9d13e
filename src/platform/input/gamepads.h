#pragma once
// Eight gamepad slots over SDL_GameController, with hot-plug: a pad plugged in takes the first
// free slot and keeps it until unplugged; an empty slot reads rest values (buttons up, sticks and
// triggers 0). The harness can set any slot's buttons, sticks and triggers directly; a slot with
// a real pad gets its values from the pad again at the next poll.
//
// BeginFrame polls every pad and latches the frame's state, so edges (GetButtonDown/Up) compare
// this frame with the previous one. SDL must pump events before it (the app's event loop does),
// and SDL_CONTROLLERDEVICEADDED/REMOVED must reach HandleEvent.
//
// Sticks read -1..1 with y up positive. Triggers read 0..1 past a dead zone, and read 0 until
// first moved from rest, taken as the first non-zero value the pad reports: some pads report a
// bogus value (half pressed) until the trigger is first used, and SDL itself reports 0 for a poll
// or so after a pad arrives. The price: a trigger whose very first report is a press (a digital
// trigger) counts from its second change on.

#include <SDL2/SDL.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/enum_names.h"
#include "platform/core/vector2.h"

namespace klonkaro {

enum class GamepadButton { A, B, X, Y, Back, Start, LeftBumper, RightBumper, Count };
enum class GamepadStick { Left, Right };
enum class GamepadTrigger { Left, Right };
KLONKARO_ENUM_NAMES(GamepadButton, A, B, X, Y, Back, Start, LeftBumper, RightBumper)
KLONKARO_ENUM_NAMES(GamepadStick, Left, Right)
KLONKARO_ENUM_NAMES(GamepadTrigger, Left, Right)

class Gamepads {
 public:
  static constexpr int kSlots = 8;

  // Opens SDL's game-controller subsystem and every pad already present; without the subsystem
  // the slots stay empty (the harness can still set them).
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // "A", "B", "X", "Y", "Back", "Start", "LeftBumper", "RightBumper".
  static std::optional<GamepadButton> ButtonFromName(std::string_view name);

  void HandleEvent(const SDL_Event& event);
  void BeginFrame();

  // Slots out of 0..7 read rest values and ignore writes.
  bool connected(int slot) const;
  std::string name(int slot) const;
  bool GetButton(int slot, GamepadButton button) const;
  bool GetButtonDown(int slot, GamepadButton button) const;
  bool GetButtonUp(int slot, GamepadButton button) const;
  Vector2 GetStick(int slot, GamepadStick stick) const;
  float GetTrigger(int slot, GamepadTrigger trigger) const;

  void SetTriggerDeadZone(float deadZone);
  float triggerDeadZone() const { return triggerDeadZone_; }

  // Harness entries (values clamped to their ranges; a set trigger counts as moved).
  void SetButton(int slot, GamepadButton button, bool down);
  void SetStick(int slot, GamepadStick stick, Vector2 value);
  void SetTrigger(int slot, GamepadTrigger trigger, float value);

  // Strength 0..1 of the low- and high-frequency motors; false when the slot's pad cannot rumble.
  bool Rumble(int slot, float low, float high, int milliseconds);
  bool HasRumble(int slot) const;

 private:
  struct PadState {
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> buttons{};
    std::array<Vector2, 2> sticks{};
    std::array<float, 2> triggers{};  // before the rest rule and dead zone
  };
  struct Slot {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    PadState live, now, previous;
    std::array<std::optional<float>, 2> triggerRest{};
    std::array<bool, 2> triggerMoved{};
  };

  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);
  void Poll(Slot& slot);
  const Slot* Find(int slot) const;
  Slot* Find(int slot);

  bool subsystem_ = false;
  float triggerDeadZone_ = 0.1f;
  std::array<Slot, kSlots> slots_;
};

}  // namespace klonkaro
