#include "ui/game_ui.h"

#include "campaign/result_screen.h"
#include "economy/coins_screen.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "shell/game.h"
#include "ui/main_menu.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameUI);

void GameUI::Reflect(Visitor& v) {
  v.Field("menu", menu);
  v.Field("result", result);
  v.Field("coins", coins);
  v.Field("blocker", blocker);
}

void GameUI::Awake() { Game::ui = this; }

Routine GameUI::ShowLoadingFirstTime() {
  isLoadingShown = true;
  co_return;
}

}  // namespace klonkaro
