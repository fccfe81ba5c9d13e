/*
 * Drives a list of panes as one screen, with a canvas group that switches interaction for all of
 * them. Group() finds or adds that group and sets a flag, from which Show tells a first use from a
 * later one. Hide sets the flag too, so a Show after it skips the snap.
 */
#include "widgets/screen_ui.h"

#include <algorithm>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "widgets/pane_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ScreenUI);

void ScreenUI::Reflect(Visitor& v) {
  v.Field("panes", panes);
}

ui::CanvasGroup& ScreenUI::Group() {
  if (!canvasGroup_) {
    canvasGroup_ = GetComponent<ui::CanvasGroup>();
    if (!canvasGroup_) canvasGroup_ = &gameObject().AddComponent<ui::CanvasGroup>();
  }
  groupTaken_ = true;
  return *canvasGroup_;
}

void ScreenUI::Show() {
  // Read before Group() sets the flag; afterwards no show would count as the first.
  bool firstShow = !groupTaken_;
  ui::CanvasGroup& group = Group();
  Tween::Kill(*this);  // a hide still waiting to deactivate the screen must not undo this show
  gameObject().SetActive(true);
  group.interactable = true;
  for (auto& pane : panes) {
    if (!pane) continue;
    if (firstShow) pane->SetHidden();
    pane->Show();
  }
  isShown_ = true;
}

void ScreenUI::Hide() {
  Group().interactable = false;
  float longest = 0;
  for (auto& pane : panes) {
    if (!pane) continue;
    pane->Hide();
    longest = std::max(longest, pane->duration);
  }
  isShown_ = false;
  Ref<ScreenUI> self = this;
  // Panes of 0.3 and 0.5 give a wait of 0.5; without panes the wait is 0.
  Tween::DelayedCall(*this, longest, [self] {
    if (self) self->gameObject().SetActive(false);
  });
}

}  // namespace klonkaro
