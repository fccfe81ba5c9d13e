#pragma once
// One logical input of a player: a direction from two named axes or from gamepad sticks and
// buttons, and a press from a named axis or from gamepad buttons and triggers. Sampled once a
// frame while its object is active.

#include <string>
#include <vector>

#include "platform/core/vector2.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/input/gamepads.h"

namespace klonkaro {

struct Vector2Int {
  int x = 0, y = 0;
  bool operator==(const Vector2Int&) const = default;
};

// Gamepad sources, each on one of the eight slots.
struct PadStick {
  int pad = 0;
  GamepadStick stick = GamepadStick::Left;
  void Reflect(Visitor& v);
};
struct PadButton {
  int pad = 0;
  GamepadButton button = GamepadButton::A;
  void Reflect(Visitor& v);
};
struct PadTrigger {
  int pad = 0;
  GamepadTrigger trigger = GamepadTrigger::Right;
  void Reflect(Visitor& v);
};

class InputItem final : public Component {
 public:
  std::string displayName;
  std::string horizontalAxisKey, verticalAxisKey;
  std::string pressKey;
  bool isPressDown = false;
  bool isPress = false;
  Vector2 direction;
  Vector2Int directionInt;
  // Per component, the new sign in the frame it changed to a non-zero one; else 0.
  Vector2Int directionIntDown;
  std::vector<PadStick> sticks;
  std::vector<PadButton> directionButtonsUp, directionButtonsDown, directionButtonsLeft,
      directionButtonsRight;
  std::vector<PadButton> buttons;
  std::vector<PadTrigger> triggers;
  Ref<GameObject> view;

  void Activate() { gameObject().SetActive(true); }

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void UpdateDirection();
  void UpdatePress();
};

}  // namespace klonkaro
