/*
 * Counts the clicks on the button beside it and, when the count reaches kClicks, deactivates the
 * main menu found through Game::ui.
 */
#include "ui/cheat_button.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "session/game.h"
#include "ui/game_ui.h"
#include "ui/main_menu.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(CheatButton);

void CheatButton::Awake() {
  if (auto* button = GetComponent<ui::Button>()) click_ = button->onClick.Subscribe([this] { Clicked(); });
}

void CheatButton::Clicked() {
  // The count is not reset, so clicks 9 and 11 both return here.
  if (++count_ != kClicks) return;
  if (GameUI* gameUi = Game::ui.get())
    if (MainMenu* menu = gameUi->menu.get()) menu->gameObject().SetActive(false);
}

}  // namespace klonkaro
