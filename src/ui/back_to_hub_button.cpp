/*
 * Subscribes to the click of the button on its own object, loads the hub on it, and drops the
 * subscription when destroyed.
 */
#include "ui/back_to_hub_button.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "session/hub_scene.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(BackToHubButton);

void BackToHubButton::Start() {
  if (auto* button = GetComponent<ui::Button>())
    click_ = button->onClick.Subscribe([this] { HubScene::Load(world()); });
}

void BackToHubButton::OnDestroy() {
  click_.Reset();
}

}  // namespace klonkaro
