#pragma once
// Named axes and buttons, configured in assets/input.json:
//
//   { "axes": [
//       { "name": "WSAD_H", "positive": "D", "negative": "A", "altPositive": "RightArrow",
//         "gravity": 3, "sensitivity": 3, "snap": true },
//       { "name": "Gamepad_Left_H", "axis": "LeftStickX", "pad": "any", "dead": 0.2 },
//       { "name": "Restart", "positive": "R", "altPositive": "PadStart", "pad": 0 } ] }
//
// An entry is a key axis (positive/negative/altPositive/altNegative: key names as in Keyboard,
// or "Pad" + a gamepad button name) or a pad axis ("axis": LeftStickX, LeftStickY, RightStickX,
// RightStickY, LeftTrigger, RightTrigger). "pad" picks the pad: "any" (default; the strongest
// value of all slots) or a slot 0..7. Several entries may share a name: the axis reads the one of
// largest magnitude, the button is held when any entry's is.
//
// GetAxisRaw: key axes -1, 0 or 1 (both directions held: 0); pad axes the value past the dead
// zone ("dead"), rescaled so it still spans -1..1.
// GetAxis: key axes move toward the raw value at "sensitivity" units/s and back to 0 at "gravity"
// units/s; with "snap" a reversal jumps to 0 first. Pad axes are raw times "sensitivity", clamped.
// "invert" negates both. Buttons use the positive and altPositive bindings.
//
// Defaults: gravity 3, sensitivity 3 (pad axes 1), dead 0.001, snap and invert false.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/gamepads.h"
#include "platform/input/keyboard.h"

namespace klonkaro {

class InputAxes {
 public:
  // Throws ContentError naming the file, the entry and the field.
  void Load(std::string_view json, std::string_view file);

  // Once a frame, after the keyboard and pads have latched.
  void Update(float deltaTime, const Keyboard& keyboard, const Gamepads& pads);

  bool Has(std::string_view name) const { return byName_.count(name) > 0; }
  // Unknown names read 0 / false and are reported once each at error level.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;

  // The harness holds an axis at a value (both readings) until cleared.
  void SetOverride(std::string_view name, float value);
  void ClearOverride(std::string_view name);

 private:
  struct Binding {
    enum Kind { None, Key, PadButton } kind = None;
    KeyCode key = KeyCode::None;
    GamepadButton button = GamepadButton::A;
  };
  enum class PadAxis { None, LeftStickX, LeftStickY, RightStickX, RightStickY, LeftTrigger, RightTrigger };
  struct Entry {
    Binding positive, negative, altPositive, altNegative;
    PadAxis axis = PadAxis::None;
    int pad = -1;  // -1: any
    float gravity = 3, sensitivity = 3, dead = 0.001f;
    bool snap = false, invert = false;
    // This frame:
    float raw = 0, value = 0;
    bool held = false, down = false, up = false;
  };
  enum class Edge { Held, Down, Up };

  static bool Read(const Binding& b, int pad, Edge edge, const Keyboard& keyboard, const Gamepads& pads);
  static float ReadPadAxis(PadAxis axis, int slot, const Gamepads& pads);
  const std::vector<size_t>* Entries(std::string_view name) const;
  float Strongest(std::string_view name, bool raw) const;
  bool AnyButton(std::string_view name, bool Entry::*flag) const;

  std::vector<Entry> entries_;
  std::map<std::string, std::vector<size_t>, std::less<>> byName_;
  std::map<std::string, float, std::less<>> overrides_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace klonkaro
