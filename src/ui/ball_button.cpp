#include "ui/ball_button.h"

#include "platform/engine/component_registry.h"
#include "platform/ui/button.h"
#include "shell/game_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(BallButton);

void BallButton::Start() {
  if (auto* button = GetComponent<ui::Button>()) click_ = button->onClick.Subscribe([this] { Select(); });
}

void BallButton::Select() {
  if (GameManager* manager = GameManager::current.get()) manager->LoadBall();
}

}  // namespace klonkaro
