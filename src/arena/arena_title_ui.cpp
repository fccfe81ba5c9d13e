/*
 * Fills the two league rows, wakes the screen and waits for the start button. Show can be called
 * while the object is inactive, and activates it last, once the rows hold this match's players.
 * The button hides the screen and calls the stage's StartPlay, which ends the freeze the stage set
 * before showing it.
 */
#include "arena/arena_title_ui.h"

#include "arena/arena_spawner.h"
#include "arena/arena_stage.h"
#include "arena/league_leaderboard_item.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "widgets/game_button.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaTitleUI);

void ArenaTitleUI::Reflect(Visitor& v) {
  v.Field("startButton", startButton);
  v.Field("player", player);
  v.Field("opponent", opponent);
}

void ArenaTitleUI::Start() {
  if (startButton)
    startButton->action = [this] {
      gameObject().SetActive(false);
      if (ArenaStage* stage = ArenaStage::current.get()) stage->StartPlay();
    };
}

void ArenaTitleUI::OnDestroy() {
  // The action captures this, so it must not outlive the screen.
  if (startButton) startButton->action = nullptr;
}

void ArenaTitleUI::Show() {
  const auto& players = ArenaSpawner::players;
  const bool betweenPeople = players.size() > 1 && players[0].isPlayer && players[1].isPlayer;
  const Ref<LeagueLeaderboardItem> rows[] = {player, opponent};
  for (size_t i = 0; i < 2 && i < players.size(); ++i) {
    if (!rows[i]) continue;
    rows[i]->Show(players[i]);
    // Has to follow the row's Show, which turns the place and score labels back on.
    if (betweenPeople) rows[i]->HideLeagueInfo();
  }
  gameObject().SetActive(true);
}

}  // namespace klonkaro
