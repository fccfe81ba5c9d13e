/*
 * Turns named axes or gamepad state into a direction and a press. Each frame Update samples both
 * and compares them with the state kept from the frame before, so directionIntDown and isPressDown
 * mark changes only. Listed gamepad sources replace the named axes rather than adding to them.
 */
#include "input/input_item.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/input/input.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(InputItem);

void PadStick::Reflect(Visitor& v) {
  v.Field("pad", pad);
  v.Field("stick", stick);
}
void PadButton::Reflect(Visitor& v) {
  v.Field("pad", pad);
  v.Field("button", button);
}
void PadTrigger::Reflect(Visitor& v) {
  v.Field("pad", pad);
  v.Field("trigger", trigger);
}

void InputItem::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("displayName", displayName);
  v.Field("horizontalAxisKey", horizontalAxisKey);
  v.Field("verticalAxisKey", verticalAxisKey);
  v.Field("pressKey", pressKey);
  v.Field("sticks", sticks);
  v.Field("directionButtonsUp", directionButtonsUp);
  v.Field("directionButtonsDown", directionButtonsDown);
  v.Field("directionButtonsLeft", directionButtonsLeft);
  v.Field("directionButtonsRight", directionButtonsRight);
  v.Field("buttons", buttons);
  v.Field("triggers", triggers);
  v.Field("view", view);
}

void InputItem::Start() {
  if (view) view->SetActive(false);
}

void InputItem::Update() {
  UpdateDirection();
  UpdatePress();
}

namespace {
bool AnyHeld(const std::vector<PadButton>& list) {
  for (const PadButton& b : list)
    if (Input::gamepads().GetButton(b.pad, b.button)) return true;
  return false;
}
int SignOf(float v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}
}  // namespace

void InputItem::UpdateDirection() {
  // Cleared ahead of the early return, so an edge never outlives its frame.
  directionIntDown = {};
  if (sticks.empty() && (horizontalAxisKey.empty() || verticalAxisKey.empty())) return;
  float x = 0, y = 0;
  if (sticks.empty()) {
    x = Input::GetAxisRaw(horizontalAxisKey);
    y = Input::GetAxisRaw(verticalAxisKey);
  } else {
    for (const PadStick& s : sticks) {
      Vector2 value = Input::gamepads().GetStick(s.pad, s.stick);
      // Per component the last stick off centre wins; a centred one leaves an earlier reading
      // alone.
      if (value.x != 0) x = value.x;
      if (value.y != 0) y = value.y;
    }
    // Held buttons override the sticks. With opposites held, up beats down and right beats left,
    // being tested later.
    if (AnyHeld(directionButtonsDown)) y = -1;
    if (AnyHeld(directionButtonsUp)) y = 1;
    if (AnyHeld(directionButtonsLeft)) x = -1;
    if (AnyHeld(directionButtonsRight)) x = 1;
  }
  direction = {x, y};
  // Reports a change of sign, not of size: x going 0, 0.4, 0.7 gives down 1 on the second frame
  // and 0 on the third. A return to 0 updates stored but reports 0.
  auto edge = [](float value, int& stored, int& down) {
    int s = SignOf(value);
    if (s == stored) return;
    stored = s;
    down = s;
  };
  edge(x, directionInt.x, directionIntDown.x);
  edge(y, directionInt.y, directionIntDown.y);
}

void InputItem::UpdatePress() {
  isPressDown = false;
  if (pressKey.empty() && buttons.empty() && triggers.empty()) return;
  float v;
  if (!buttons.empty() || !triggers.empty()) {
    v = AnyHeld(buttons) ? 1.0f : 0.0f;
    for (const PadTrigger& t : triggers) {
      float position = Input::gamepads().GetTrigger(t.pad, t.trigger);
      // A resting trigger must not wipe out a held button's 1; any pull above 0, say 0.2, counts
      // as a press.
      if (position > 0) v = position;
    }
  } else {
    v = Input::GetAxisRaw(pressKey);
  }
  bool pressed = v > 0;
  if (pressed == isPress) return;
  isPress = pressed;
  if (pressed) isPressDown = true;
}

}  // namespace klonkaro
