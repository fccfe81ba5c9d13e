/*
 * Subscribes Load to the click of the Button on the same object, and has Load check the content
 * before it asks the world for the scene.
 */
#include "ui/load_scene_button.h"

#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/content.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LoadSceneButton);

void LoadSceneButton::Reflect(Visitor& v) {
  v.Field("sceneName", sceneName);
}

void LoadSceneButton::Start() {
  if (auto* button = GetComponent<ui::Button>()) click_ = button->onClick.Subscribe([this] { Load(); });
}

void LoadSceneButton::OnDestroy() {
  // The click handler captures this, so it must not stay subscribed once the component is gone.
  click_.Reset();
}

void LoadSceneButton::Load() {
  // A sceneName of "arena" is checked as "scenes/arena", while LoadScene takes the bare name.
  if (!world().Service<Content>().Exists("scenes/" + sceneName)) {
    Log::Error("LoadSceneButton: no scene \"" + sceneName + "\"");
    return;
  }
  world().LoadScene(sceneName);
}

}  // namespace klonkaro
