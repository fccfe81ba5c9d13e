#include "input/player_input_ui.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/virtual_joystick.h"
#include "session/level_end.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(PlayerInputUI);

void PlayerInputUI::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("joystick", joystick);
  v.Field("realView", realView);
  v.Field("fakeView", fakeView);
  v.Field("canvasGroup", canvasGroup);
}

void PlayerInputUI::Start() {
  levelEnd_ = LevelEnd::OnEnd.Subscribe([this] { FadeOut(); });
}

void PlayerInputUI::Update() {
  if (realView && fakeView) fakeView->SetActive(!realView->activeSelf());
}

void PlayerInputUI::FadeOut() {
  ui::CanvasGroup* group = canvasGroup.get();
  if (!group) return;
  // Stops tweens already running on the group, so none competes with the fade to 0.
  Tween::Kill(*group);
  ui::FadeAlpha(*group, 0, kFadeSeconds);
}

}  // namespace klonkaro
