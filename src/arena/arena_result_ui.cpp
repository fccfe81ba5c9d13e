/*
 * Plays the end of a match as a timed sequence. Show hides the parts that come later, wakes the
 * object and starts ShowResult, which fills the rows and pips, plays the earnings, counts out the
 * point change and at last reveals the continue button. Fighters and points are read from
 * ArenaSpawner::players and the score table, so both must still hold the finished match when Show
 * is called.
 */
#include "arena/arena_result_ui.h"

#include <cmath>
#include <string>

#include "arena/arena_player_score_ui.h"
#include "arena/arena_spawner.h"
#include "arena/league_leaderboard_item.h"
#include "arena/score_manager.h"
#include "campaign/earnings_ui.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"
#include "session/game.h"
#include "session/game_shell.h"
#include "widgets/game_button.h"
#include "widgets/label_ui.h"
#include "widgets/revealer.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaResultUI);

void ArenaResultUI::Reflect(Visitor& v) {
  v.Field("continueButton", continueButton);
  v.Field("continueRevealer", continueRevealer);
  v.Field("player", player);
  v.Field("opponent", opponent);
  v.Field("playerScore", playerScore);
  v.Field("opponentScore", opponentScore);
  v.Field("scoreDiffLabel", scoreDiffLabel);
  v.Field("playerResultLabel", playerResultLabel);
  v.Field("opponentResultLabel", opponentResultLabel);
  v.Field("earnings", earnings);
  v.Field("displayedScoreDiff", displayedScoreDiff);
}

void ArenaResultUI::Start() {
  if (continueButton) continueButton->action = [this] { Continue(); };
}

void ArenaResultUI::OnDestroy() {
  // The action captures this component, so it is removed before the button could call into a
  // destroyed object.
  if (continueButton) continueButton->action = nullptr;
}

void ArenaResultUI::Show(int teamWin, int scoreDiff) {
  // These are hidden or prepared before the object is activated, so that no later step is visible
  // at the outset.
  if (earnings) earnings->Hide();
  if (continueRevealer) continueRevealer->Prepare();
  if (scoreDiffLabel) scoreDiffLabel->gameObject().SetActive(false);
  gameObject().SetActive(true);
  StartRoutine(ShowResult(teamWin, scoreDiff));
}

void ArenaResultUI::Continue() {
  gameObject().SetActive(false);
  if (GameShell* shell = GameShell::current.get()) shell->ShowCurrentModeMenu();
}

void ArenaResultUI::WriteScoreDiff() {
  if (!scoreDiffLabel) return;
  // std::to_string writes a minus but no plus, so 12 needs the sign added while -12 has its own; 0
  // comes out as "+0".
  scoreDiffLabel->Show(displayedScoreDiff < 0 ? std::to_string(displayedScoreDiff)
                                              : "+" + std::to_string(displayedScoreDiff));
}

Routine ArenaResultUI::ShowResult(int teamWin, int scoreDiff) {
  const auto& players = ArenaSpawner::players;
  const bool betweenPeople = players.size() > 1 && players[0].isPlayer && players[1].isPlayer;
  // Without a score manager the target is 0, and ResetScore then hides the pips.
  const int target = Game::arenaScore ? Game::arenaScore->targetScore : 0;
  const Ref<LeagueLeaderboardItem> rows[] = {player, opponent};
  const Ref<ArenaPlayerScoreUI> pips[] = {playerScore, opponentScore};
  // The arrays above are indexed by team: team 0 is the player's side and team 1 the opponent's. A
  // missing second entry leaves that side as it is.
  for (size_t team = 0; team < 2 && team < players.size(); ++team) {
    if (rows[team]) {
      rows[team]->Show(players[team]);
      if (betweenPeople) rows[team]->HideLeagueInfo();
    }
    if (pips[team]) {
      pips[team]->ResetScore(target);
      pips[team]->SetScore(ScoreManager::GetScore(static_cast<int>(team)), false);
      pips[team]->SetPlayer(players[team]);
    }
  }
  if (playerResultLabel) playerResultLabel->Show(teamWin == 0 ? "WIN" : "DEFEATED");
  if (opponentResultLabel) opponentResultLabel->Show(teamWin == 1 ? "WIN" : "DEFEATED");

  // Only a win by team 0 in a match with a stake shows earnings. Awaiting them holds back the
  // point change until they have played.
  if (bet > 0 && teamWin == 0 && earnings) {
    earnings->Prepare();
    earnings->AddArenaVictory(bet);
    co_await earnings->Show();
  }
  if (scoreDiff != 0) {
    // The tween takes its starting value from this field, so it is zeroed before the tween is made
    // and before the label first shows.
    displayedScoreDiff = 0;
    if (scoreDiffLabel) scoreDiffLabel->gameObject().SetActive(true);
    WriteScoreDiff();
    Tween::To<float>(
        *this, [this] { return static_cast<float>(displayedScoreDiff); },
        [this](float value) {
          // The tween runs in floats but the label shows whole points, so 6.6 appears as "+7".
          displayedScoreDiff = static_cast<int>(std::lround(value));
          WriteScoreDiff();
        },
        static_cast<float>(scoreDiff), 1)
        .SetRealtime();
    // Outlasts the tween's duration of 1, so the final number stands for a moment before the
    // continue button comes. A difference of 0 skips the count and this wait.
    co_await WaitRealtime{1.5f};
  }
  if (continueRevealer) continueRevealer->DoReveal(0);
}

}  // namespace klonkaro
