/*
 * Turns a click on the button beside it into LoadBall on the current game shell. Without a shell
 * the click does nothing.
 */
#include "ui/ball_button.h"

#include "platform/engine/component_registry.h"
#include "platform/ui/button.h"
#include "session/game_shell.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(BallButton);

void BallButton::Start() {
  if (auto* button = GetComponent<ui::Button>()) click_ = button->onClick.Subscribe([this] { Select(); });
}

void BallButton::Select() {
  if (GameShell* shell = GameShell::current.get()) shell->LoadBall();
}

}  // namespace klonkaro
