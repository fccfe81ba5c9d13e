/*
 * Turns one finger's position into a stick value. The first press stores its pointer id in
 * finger_, and later events count only if their id matches. Follow computes the value and moves
 * the handle; Release clears both.
 */
#include "platform/ui/virtual_joystick.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(VirtualJoystick);

void VirtualJoystick::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("handleRange", handleRange);
  v.Field("deadZone", deadZone);
  v.Field("handle", handle);
}

void VirtualJoystick::OnPointerDown(const PointerEventData& data) {
  if (finger_) return;
  finger_ = data.pointerId;
  // The press itself already steers, before any drag begins.
  Follow(data);
}

void VirtualJoystick::OnPointerUp(const PointerEventData& data) {
  if (finger_ == data.pointerId) Release();
}

void VirtualJoystick::OnBeginDrag(const PointerEventData& data) {
  if (finger_ == data.pointerId) Follow(data);
}

void VirtualJoystick::OnDrag(const PointerEventData& data) {
  if (finger_ == data.pointerId) Follow(data);
}

void VirtualJoystick::OnEndDrag(const PointerEventData& data) {
  // Lifting after a drag may also arrive as OnPointerUp; whichever comes second finds finger_
  // empty and does nothing.
  if (finger_ == data.pointerId) Release();
}

void VirtualJoystick::OnDisable() {
  Release();
}

void VirtualJoystick::Follow(const PointerEventData& data) {
  const RectTransform* rect = RectTransform::Of(gameObject());
  const std::optional<Vector2> local = rect ? rect->ScreenToLocal(data.position) : std::nullopt;
  // With no local position the last value stands.
  if (!local || handleRange <= 0) return;
  const Vector2 offset = Vector2::ClampMagnitude(*local - rect->rect().center(), handleRange);
  if (RectTransform* h = handle.get()) h->SetAnchoredPosition(offset);
  const float reach = offset.magnitude() / handleRange;
  const float zone = deadZone < 1 ? deadZone : 1;
  // Rescales what lies beyond the dead zone to start at 0: with range 120 and zone 0.15, an offset
  // of 69 is a reach of 0.575 and gives 0.425 / 0.85 = 0.5.
  value_ = reach > zone ? offset.normalized() * ((reach - zone) / (1 - zone)) : Vector2{};
}

void VirtualJoystick::Release() {
  finger_.reset();
  value_ = {};
  if (RectTransform* h = handle.get()) h->SetAnchoredPosition({});
}

}  // namespace klonkaro::ui
