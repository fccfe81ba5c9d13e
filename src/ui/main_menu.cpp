#include "ui/main_menu.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "ui/game_modes_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(MainMenu);

void MainMenu::Reflect(Visitor& v) {
  v.Field("gameModes", gameModes);
  v.Field("loading", loading);
}

void MainMenu::ShowStartTitle() {
  gameObject().SetActive(true);
  if (gameModes) gameModes->ShowTitle();
}

void MainMenu::ShowCurrentGameMode() {
  gameObject().SetActive(true);
  if (gameModes) gameModes->ShowCurrent();
}

void MainMenu::HideTitle() { gameObject().SetActive(false); }

}  // namespace klonkaro
