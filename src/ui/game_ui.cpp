/*
 * Publishes itself as Game::ui when it wakes and fills the current slots of four screen classes
 * from its references. Other code then reaches a screen either through this registry or through
 * the class's own slot.
 */
#include "ui/game_ui.h"

#include "arena/arena_result_ui.h"
#include "arena/arena_title_ui.h"
#include "campaign/result_screen.h"
#include "economy/coins_screen.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "session/game.h"
#include "ui/game_hud.h"
#include "ui/loading_screen.h"
#include "ui/main_menu.h"
#include "ui/settings_ui.h"
#include "ui/title_ui.h"
#include "widgets/fade_on_enable.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameUI);

void GameUI::Reflect(Visitor& v) {
  v.Field("loading", loading);
  v.Field("settings", settings);
  v.Field("hud", hud);
  v.Field("title", title);
  v.Field("menu", menu);
  v.Field("result", result);
  v.Field("coins", coins);
  v.Field("arenaTitle", arenaTitle);
  v.Field("arenaResult", arenaResult);
  v.Field("blocker", blocker);
  v.Field("restartFader", restartFader);
}

void GameUI::Awake() {
  Game::ui = this;
  // An unassigned reference is skipped and leaves that class's slot as it was, so these four don't
  // all have to be present.
  if (result) ResultScreen::current.Set(*result);
  if (coins) CoinsScreen::current.Set(*coins);
  if (arenaTitle) ArenaTitleUI::current.Set(*arenaTitle);
  if (arenaResult) ArenaResultUI::current.Set(*arenaResult);
}

}  // namespace klonkaro
