/*
 * Ties a title overlay's canvas group and its content pane into two awaitable routines, each of
 * which first kills the group's running tweens so that a Show and a Hide in quick succession do
 * not fight over alpha.
 */
#include "ui/title_ui.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"
#include "widgets/pane_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(TitleUI);

void TitleUI::Reflect(Visitor& v) {
  v.Field("canvasGroup", canvasGroup);
  v.Field("title", title);
  v.Field("content", content);
  v.Field("progresses", progresses);
}

Routine TitleUI::Show() {
  if (ui::CanvasGroup* group = canvasGroup.get()) {
    Tween::Kill(*group);
    group->alpha = 1;
    group->blocksRaycasts = true;
    Transform& t = group->transform();
    Tween::Kill(t);
    t.SetLocalScale({1, 1, 1});
  }
  co_await NextFrame{};
  if (PaneUI* pane = content.get()) pane->Show();
}

Routine TitleUI::Hide() {
  if (ui::CanvasGroup* group = canvasGroup.get()) {
    Tween::Kill(*group);
    group->blocksRaycasts = false;
    ui::FadeAlpha(*group, 0.0f, 1.0f);
  }
  // Waits even when there is no group, so a caller awaiting Hide is held for the same second.
  co_await WaitRealtime{1};
}

}  // namespace klonkaro
