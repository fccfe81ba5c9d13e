#include "ui/main_menu.h"

#include "arena/arena_ui.h"
#include "campaign/result_screen.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "session/game.h"
#include "ui/game_modes_ui.h"
#include "ui/game_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(MainMenu);

void MainMenu::Reflect(Visitor& v) {
  v.Field("gameModes", gameModes);
  v.Field("loading", loading);
  v.Field("arena", arena);
}

void MainMenu::ShowStartTitle() {
  gameObject().SetActive(true);
  if (gameModes) gameModes->ShowTitle();
}

void MainMenu::ShowCurrentGameMode() {
  gameObject().SetActive(true);
  if (gameModes) gameModes->ShowCurrent();
  // Opened from a finished level, the menu takes the result's place rather than sit under it.
  if (GameUI* ui = Game::ui.get(); ui && ui->result) ui->result->Hide();
}

void MainMenu::HideTitle() {
  gameObject().SetActive(false);
}

}  // namespace klonkaro
