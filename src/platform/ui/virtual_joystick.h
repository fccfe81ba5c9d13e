#pragma once
// An on-screen stick that stays where content placed it. A finger pressed inside the rectangle
// takes the stick and keeps it until it lifts, wherever it wanders; other fingers pass it by, so
// several sticks are steered at once by one finger each. The stick's centre is the rectangle's
// centre; `handle` (a child anchored there) follows the finger up to handleRange units away.
//
// horizontal() and vertical() are the finger's offset over handleRange, each in -1..1 (right and
// up positive), the length of the pair at most 1. Inside deadZone (a fraction of handleRange)
// both read 0, and the values grow from 0 at its edge, so a resting thumb does not creep. Both
// are 0 while no finger holds the stick, and the stick lets go when it is disabled.
//
// The rectangle needs a raycast-target graphic (a clear Image will do) to be pressed.

#include <optional>

#include "platform/core/vector2.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

namespace klonkaro::ui {

class VirtualJoystick final : public Component, public DragHandler {
 public:
  float handleRange = 120;
  float deadZone = 0.15f;
  Ref<RectTransform> handle;

  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }
  Vector2 value() const { return value_; }
  bool held() const { return finger_.has_value(); }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void OnDisable() override;
  void Reflect(Visitor& v) override;

 private:
  void Follow(const PointerEventData& data);
  void Release();

  std::optional<int> finger_;
  Vector2 value_;
};

}  // namespace klonkaro::ui
