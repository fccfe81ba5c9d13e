/*
 * Keeps press and hover as two flags, derives a single state from them and from interactability,
 * and tints the target graphic to match. The pointer handlers apply the tint at once; LateUpdate
 * repeats it, so a change in the flag or in a group above shows without a notification.
 */
#include "platform/ui/selectable.h"

#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace klonkaro::ui {

void ColorBlock::Reflect(Visitor& v) {
  v.Field("normalColor", normalColor);
  v.Field("highlightedColor", highlightedColor);
  v.Field("pressedColor", pressedColor);
  v.Field("disabledColor", disabledColor);
}

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Starts at the control itself, so a group beside it counts. A disabled group is passed over
  // entirely, including its ignoreParentGroups.
  for (Transform* t = &transform(); t; t = t->parent()) {
    const RectTransform* rect = RectTransform::Of(t->gameObject());
    const CanvasGroup* group = rect ? rect->parts().group : nullptr;
    if (!group || !group->isActiveAndEnabled()) continue;
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

Selectable::State Selectable::state() const {
  if (!IsInteractable()) return State::kDisabled;
  // Sliding off while holding shows the normal state, and sliding back shows pressed again,
  // because pressed_ lasts until release.
  if (pressed_ && hovered_) return State::kPressed;
  return hovered_ ? State::kHighlighted : State::kNormal;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ApplyTint();
}

void Selectable::LateUpdate() {
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  switch (state()) {
    case State::kNormal:
      g->SetTint(colors.normalColor);
      break;
    case State::kHighlighted:
      g->SetTint(colors.highlightedColor);
      break;
    case State::kPressed:
      g->SetTint(colors.pressedColor);
      break;
    case State::kDisabled:
      g->SetTint(colors.disabledColor);
      break;
  }
}

void Selectable::OnDisable() {
  // Without this reset the control could come back from being disabled still pressed or hovered.
  pressed_ = hovered_ = false;
  ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData& data) {
  if (data.button == 0 && IsInteractable()) pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData& data) {
  // Not tied to IsInteractable, so a control blocked during a press still lets go of it.
  if (data.button == 0) pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  ApplyTint();
}

void Selectable::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("interactable", interactable);
  v.Field("colors", colors);
  v.Field("targetGraphic", targetGraphic);
}

}  // namespace klonkaro::ui
