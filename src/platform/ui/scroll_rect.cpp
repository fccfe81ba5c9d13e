/*
 * Moves the content by changing its anchoredPosition, from drags, the wheel, normalized positions
 * and per-frame motion. Each of these works out a target and hands it to MoveContentTo, which
 * raises the change event. Bounds brings content and viewport into one space, and Offset derives
 * from it the correction that limits or springs back a move. During a drag LateUpdate only samples
 * the speed; after release it uses that speed for inertia.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_system.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(ScrollRect);

namespace {
float Axis(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float& AxisRef(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// Turns an overshoot into a smaller visible one that approaches viewSize but never reaches it. An
// overshoot of 100 in a view of 200 shows as about 43.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         mathf::Sign(overStretching);
}

// Critically damped approach to `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // True when the step reached or crossed the target from the side it started on; it then lands
  // exactly and stops instead of swinging back.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}
}  // namespace

RectTransform* ScrollRect::View() const {
  if (auto* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  auto viewFromScreen = v->screenMatrix().Inverse();
  if (!viewFromScreen) return false;
  // Goes from content units to pixels and back into viewport units, so differing scales and
  // parents are accounted for. Two opposite corners are enough as long as the content is not
  // rotated relative to the viewport.
  Affine2 m = *viewFromScreen * c->screenMatrix();
  Rect r = c->rect();
  Vector2 a = m.Apply(r.min()), b = m.Apply(r.max());
  contentBounds = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  view = v->rect();
  return true;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
  Vector2 offset;
  Rect view, c;
  if (movementType == MovementType::kUnrestricted || !Bounds(view, c)) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    // Example on y: the view spans -100 to 100 and the content -400 to 100. A delta of -30 puts
    // its top at 70, so the offset is 30.
    float lo = Axis(c.min(), axis) + Axis(delta, axis), hi = Axis(c.max(), axis) + Axis(delta, axis);
    float viewLo = Axis(view.min(), axis), viewHi = Axis(view.max(), axis);
    // Content smaller than the view rests against its top (y) or left (x) edge.
    float excess = (viewHi - viewLo) - (hi - lo);
    // Treats short content as if it filled the view, by extending it down or to the right.
    // Afterwards it is at least as long as the view, so at most one of the two edge tests below
    // can hold.
    if (excess > 0) {
      if (axis == 1) {
        lo -= excess;
      } else {
        hi += excess;
      }
    }
    if (hi < viewHi) {
      AxisRef(offset, axis) = viewHi - hi;
    } else if (lo > viewLo) {
      AxisRef(offset, axis) = viewLo - lo;
    }
  }
  return offset;
}

void ScrollRect::MoveContentTo(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  // No event is raised when nothing moves, which matters because LateUpdate calls this on idle
  // frames too.
  if (position == c->anchoredPosition()) return;
  c->SetAnchoredPosition(position);
  // Reading the normalized positions runs a layout update, so they are computed only when someone
  // listens.
  if (onValueChanged.handlerCount() > 0)
    onValueChanged_.Raise({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

float ScrollRect::NormalizedPosition(int axis) {
  // Pending layout changes can alter the content's size, so they are applied before measuring.
  world().Service<UiSystem>().UpdateLayout();
  Rect view, c;
  if (!Bounds(view, c)) return 0;
  float contentSize = Axis(c.size(), axis), viewSize = Axis(view.size(), axis);
  float viewLo = Axis(view.min(), axis), contentLo = Axis(c.min(), axis);
  if (contentSize <= viewSize) return viewLo > contentLo ? 1.0f : 0.0f;
  // The part hidden below the view over the whole hidden length: 500 of content in a view of 200
  // with 75 below gives 75 / 300 = 0.25.
  return (viewLo - contentLo) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
  world().Service<UiSystem>().UpdateLayout();
  Rect view, c;
  RectTransform* target = content.get();
  if (!target || !Bounds(view, c)) return;
  float contentSize = Axis(c.size(), axis), viewSize = Axis(view.size(), axis);
  float wantedLo = Axis(view.min(), axis) - mathf::Clamp01(value) * std::max(0.0f, contentSize - viewSize);
  float move = wantedLo - Axis(c.min(), axis);
  if (std::fabs(move) < 1e-4f) return;
  Vector2 p = target->anchoredPosition();
  AxisRef(p, axis) += move;
  MoveContentTo(p);
  velocity_ = {};
}

float ScrollRect::verticalNormalizedPosition() {
  return NormalizedPosition(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedPosition(1, value);
}
float ScrollRect::horizontalNormalizedPosition() {
  return NormalizedPosition(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedPosition(0, value);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (data.button != 0 || !v || !c) return;
  // From where the pointer went down, so the content stays under the finger past the threshold.
  auto local = v->ScreenToLocal(data.pressPosition);
  if (!local) return;
  dragging_ = true;
  // Catching moving content stops it, so an old flick does not leak into the new one.
  velocity_ = {};
  pointerStart_ = *local;
  contentStart_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!dragging_ || !v || !c) return;
  auto local = v->ScreenToLocal(data.position);
  if (!local) return;
  // Measured from the start of the drag rather than from the last event, so errors do not add up
  // and the content meets the finger again after an overshoot.
  Vector2 moved = *local - pointerStart_;
  if (!horizontal) moved.x = 0;
  if (!vertical) moved.y = 0;
  Vector2 position = contentStart_ + moved;
  // Offset starts from where the content is now, so it needs the step from there, not the distance
  // from the drag's start.
  Vector2 offset = Offset(position - c->anchoredPosition());
  position += offset;
  // The line above pulled the content fully back to its edge; elastic mode gives back a damped
  // part. Dragged 100 past the top in a view of 200, it ends about 43 past it.
  if (movementType == MovementType::kElastic) {
    Rect view = v->rect();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  MoveContentTo(position);
}

// Leaves velocity_ alone, so LateUpdate carries the motion on.
void ScrollRect::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
  RectTransform* c = content.get();
  if (!c) return;
  // Wheel away from the user shows what is above (or, scrolling sideways only, to the left).
  float amount = data.scrollDelta * scrollSensitivity;
  // The wheel drives one axis only; vertical wins when both are enabled.
  Vector2 delta = vertical ? Vector2{0, -amount} : horizontal ? Vector2{amount, 0} : Vector2{};
  Vector2 position = c->anchoredPosition() + delta;
  // The wheel stops at the edges in elastic mode as well, without overshoot.
  if (movementType != MovementType::kUnrestricted) position += Offset(position - c->anchoredPosition());
  velocity_ = {};
  MoveContentTo(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  // A zero step would divide by zero in the speed sample below.
  if (dt <= 0) return;
  Vector2 position = c->anchoredPosition();
  if (!dragging_) {
    Vector2 offset = Offset({});
    for (int axis = 0; axis < 2; ++axis) {
      float& v = AxisRef(velocity_, axis);
      // Past an end the spring replaces inertia on that axis and takes over its velocity, so a
      // flick runs on smoothly into the pull back.
      if (movementType == MovementType::kElastic && Axis(offset, axis) != 0) {
        float p = Axis(position, axis);
        AxisRef(position, axis) = SmoothDamp(p, p + Axis(offset, axis), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // The power makes slowing independent of frame rate: at 0.135, two half-second steps keep
        // about 0.367 each, again 0.135 together.
        v *= std::pow(decelerationRate, dt);
        // Below one unit per second the motion is cut, since the decay alone would never reach
        // zero.
        if (std::fabs(v) < 1) v = 0;
        AxisRef(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::kClamped) position += Offset(position - c->anchoredPosition());
    MoveContentTo(position);
  } else if (inertia) {
    // Sampled each frame rather than in OnDrag, so holding the finger still lets the speed fade
    // before release.
    Vector2 moved = (c->anchoredPosition() - previousPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, moved, dt * 10);
  }
  // Recorded while not dragging as well, so the first sample of a drag does not include older
  // movement.
  previousPosition_ = c->anchoredPosition();
}

void ScrollRect::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("content", content);
  v.Field("viewport", viewport);
  v.Field("horizontal", horizontal);
  v.Field("vertical", vertical);
  v.Field("movementType", movementType);
  v.Field("elasticity", elasticity);
  v.Field("inertia", inertia);
  v.Field("decelerationRate", decelerationRate);
  v.Field("scrollSensitivity", scrollSensitivity);
}

}  // namespace klonkaro::ui
