/*
 * Hands out the on-screen sticks and keeps their panels laid out to match the turn of the play
 * view. Start and each change seen by Update go through StartLayout, which runs Layout as a
 * routine over several frames. The routine reads isHorizontal_, so that is set before a pass
 * starts.
 */
#include "input/player_input_controllers.h"

#include <string>

#include "input/player_input_ui.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/vertical_layout_group.h"
#include "platform/ui/virtual_joystick.h"
#include "presentation/camera_border.h"
#include "session/game.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(PlayerInputControllers);

void PlayerInputControllers::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("layoutContainer", layoutContainer);
  v.Field("inputs", inputs);
}

void PlayerInputControllers::Awake() {
  Game::playerInput = this;
}

void PlayerInputControllers::Start() {
  StartLayout();
}

void PlayerInputControllers::Update() {
  const bool horizontal = !CameraBorder::isRotated;
  // isHorizontal_ begins false, so a view that is landscape from the start gets a fresh pass at
  // the first Update.
  if (horizontal == isHorizontal_) return;
  isHorizontal_ = horizontal;
  StartLayout();
}

ui::VirtualJoystick* PlayerInputControllers::GetJoystick(int inputIndex) {
  PlayerInputUI* panel =
      inputIndex >= 0 && inputIndex < static_cast<int>(inputs.size()) ? inputs[inputIndex].get() : nullptr;
  if (!panel) {
    Log::Error("GetJoystick: no joystick panel for input " + std::to_string(inputIndex));
    return nullptr;
  }
  panel->gameObject().SetActive(true);
  return panel->joystick.get();
}

void PlayerInputControllers::StartLayout() {
  // Ends a pass still waiting on a frame, so two passes never swap groups on the same container.
  StopRoutine(layout_);
  layout_ = StartRoutine(Layout());
}

Routine PlayerInputControllers::Layout() {
  if (GameObject* container = layoutContainer.get()) {
    if (auto* group = container->GetComponent<ui::VerticalLayoutGroup>()) world().Destroy(*group);
    if (auto* group = container->GetComponent<ui::HorizontalLayoutGroup>()) world().Destroy(*group);
  }
  // The destroyed group stays on the container until the frame ends, so the new one has to wait.
  co_await NextFrame{};
  // Looked up again because the container may have gone during the wait.
  GameObject* container = layoutContainer.get();
  if (!container) co_return;
  if (isHorizontal_ ? !hLayout_ : !vLayout_) {
    if (isHorizontal_) {
      hLayout_ = &container->AddComponent<ui::HorizontalLayoutGroup>();
    } else {
      vLayout_ = &container->AddComponent<ui::VerticalLayoutGroup>();
    }
    co_await NextFrame{};
  }
  // The two groups are unrelated pointer types to the conditional operator; casting one to the
  // shared base lets the other convert.
  ui::HorizontalOrVerticalLayoutGroup* group =
      isHorizontal_ ? static_cast<ui::HorizontalOrVerticalLayoutGroup*>(hLayout_.get()) : vLayout_.get();
  if (!group) co_return;
  group->childControlWidth = group->childControlHeight = true;
  group->childForceExpandWidth = group->childForceExpandHeight = true;
  group->reverseArrangement = true;
}

}  // namespace klonkaro
