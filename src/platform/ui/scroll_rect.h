#pragma once
// A scroll view: moves `content` inside `viewport` (this rectangle when none) by dragging and by
// the wheel, keeps moving after a flick (inertia, slowed by decelerationRate per second) and, past
// an end, pulls back elastically (or stops dead with kClamped). Scrolls vertically unless
// `horizontal` is set too. Works on real time, so a paused game still scrolls its menus.
//
// verticalNormalizedPosition: 1 shows the top of the content, 0 the bottom; content no taller than
// the viewport reads 1 at rest. Setting it moves the content at once and stops any motion.

#include "platform/core/enum_names.h"
#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

namespace klonkaro::ui {

class ScrollRect final : public Component, public DragHandler, public ScrollHandler {
 public:
  enum class MovementType { kUnrestricted, kElastic, kClamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::kElastic;
  float elasticity = 0.1f;  // seconds to settle back
  bool inertia = true;
  float decelerationRate = 0.135f;                       // velocity kept after one second
  float scrollSensitivity = 30;                          // canvas units per wheel notch
  EventSink<Vector2>& onValueChanged = onValueChanged_;  // the normalized position

  Vector2 velocity() const { return velocity_; }
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value);
  void StopMovement() { velocity_ = {}; }

  void LateUpdate() override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data) override;
  void Reflect(Visitor& v) override;

 private:
  RectTransform* View() const;
  // The content's rectangle in the viewport's local space (units).
  bool Bounds(Rect& view, Rect& content) const;
  // How far the content must move (units) to be back in bounds after moving it by `delta`.
  Vector2 Offset(Vector2 delta) const;
  void MoveContentTo(Vector2 anchoredPosition);
  float NormalizedPosition(int axis);
  void SetNormalizedPosition(int axis, float value);

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 velocity_;
  Vector2 previousPosition_;
  Event<Vector2> onValueChanged_;
};
KLONKARO_ENUM_NAMES(ScrollRect::MovementType, kUnrestricted, kElastic, kClamped)

}  // namespace klonkaro::ui
