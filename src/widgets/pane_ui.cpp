/*
 * Moves a panel between a resting position and that position plus an offset, with an optional
 * fade. Show, Hide and SetHidden all go through Rect() first, because it records the resting
 * position they aim from. Each new slide or fade kills the one running on the same target, so a
 * reversed slide goes on from where the pane is.
 */
#include "widgets/pane_ui.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(PaneUI);

void PaneUI::Reflect(Visitor& v) {
  v.Field("duration", duration);
  v.Field("offset", offset);
  v.Field("canvasGroup", canvasGroup);
  v.Field("useFade", useFade);
  v.Field("disableOnHide", disableOnHide);
}

ui::RectTransform& PaneUI::Rect() {
  if (!rt_) {
    rt_ = GetComponent<ui::RectTransform>();
    if (!rt_) rt_ = &gameObject().AddComponent<ui::RectTransform>();
    // Read once, before any slide: a later reading could take a shifted position for the resting
    // one.
    anchorPos_ = rt_->anchoredPosition();
  }
  return *rt_;
}

namespace {
Tween Fade(ui::CanvasGroup& group, float to, float duration) {
  Tween::Kill(group);
  return ui::FadeAlpha(group, to, duration).SetRealtime();
}
Tween Slide(ui::RectTransform& rt, Vector2 to, float duration) {
  Tween::Kill(rt);
  return ui::MoveAnchored(rt, to, duration).SetRealtime();
}
}  // namespace

void PaneUI::Show() {
  ui::RectTransform& rt = Rect();
  if (auto* group = canvasGroup.get()) {
    group->interactable = true;
    if (useFade) {
      group->alpha = 0;
      Fade(*group, 1, duration);
    }
  }
  gameObject().SetActive(true);
  Slide(rt, anchorPos_, duration);
}

void PaneUI::Hide() {
  ui::RectTransform& rt = Rect();
  if (auto* group = canvasGroup.get()) {
    group->interactable = false;
    if (useFade) Fade(*group, 0, duration);
  }
  Ref<PaneUI> self = this;
  // A Show in the meantime kills this slide, and the pending deactivation goes with it.
  Slide(rt, anchorPos_ + offset, duration).OnComplete([self] {
    if (self && self->disableOnHide) self->gameObject().SetActive(false);
  });
}

void PaneUI::SetHidden() {
  ui::RectTransform& rt = Rect();
  if (auto* group = canvasGroup.get()) group->interactable = false;
  // A slide still running would carry the pane away from the position set next.
  Tween::Kill(rt);
  rt.SetAnchoredPosition(anchorPos_ + offset);
  if (disableOnHide) gameObject().SetActive(false);
}

}  // namespace klonkaro
