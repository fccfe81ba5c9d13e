/*
 * Gives the GameButton an action that looks up the current GameUI at each click, so no pointer to
 * the settings screen is kept.
 */
#include "ui/settings_button.h"

#include "platform/engine/component_registry.h"
#include "session/game.h"
#include "ui/game_ui.h"
#include "ui/settings_ui.h"
#include "widgets/game_button.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SettingsButton);

void SettingsButton::Start() {
  button_ = GetComponent<GameButton>();
  if (!button_) return;
  button_->action = [] {
    if (GameUI* ui = Game::ui.get())
      if (SettingsUI* settings = ui->settings.get()) settings->Show();
  };
}

void SettingsButton::OnDestroy() {
  // The button may outlive this component, so the action is taken back.
  if (button_) button_->action = nullptr;
}

}  // namespace klonkaro
