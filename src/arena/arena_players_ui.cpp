/*
 * Feeds the match HUD from three sources: the fighters in ArenaSpawner::players, the points in the
 * ScoreManager table and the target in Game::arenaScore. Start builds the rows and then subscribes
 * to points; HandleTeamScore shows each later point and rewrites the banner. Update watches for a
 * turn of the screen and has ApplyLayout move the block.
 */
#include "arena/arena_players_ui.h"

#include "arena/arena_player_score_ui.h"
#include "arena/arena_spawner.h"
#include "arena/score_manager.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "presentation/camera_border.h"
#include "session/game.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaPlayersUI);

void ArenaPlayersUI::Reflect(Visitor& v) {
  v.Field("players", players);
  v.Field("container", container);
  v.Field("containerHorizontal", containerHorizontal);
  v.Field("containerVertical", containerVertical);
  v.Field("scoredPlayerLabel", scoredPlayerLabel);
  v.Field("scoredLabel", scoredLabel);
  v.Field("isVertical", isVertical);
}

void ArenaPlayersUI::Start() {
  if (scoredPlayerLabel) scoredPlayerLabel->Show("");
  if (scoredLabel) scoredLabel->Show("");
  const ScoreManager* score = Game::arenaScore.get();
  const auto& matchPlayers = ArenaSpawner::players;
  // Stops at the shorter list: two fighters and four rows fill rows 0 and 1 and leave the others
  // as the scene has them.
  for (size_t t = 0; t < matchPlayers.size() && t < players.size(); ++t) {
    ArenaPlayerScoreUI* row = players[t].get();
    if (!row) continue;
    // Has to come before SetScore, since it empties the pips. Without a score manager the target
    // is 0, which hides the whole row of pips.
    row->ResetScore(score ? score->targetScore : 0);
    row->SetScore(ScoreManager::GetScore(static_cast<int>(t)), false);
    row->SetPlayer(matchPlayers[t]);
  }
  onTeamScore_ = ScoreManager::OnTeamScore.Subscribe([this](int team) { HandleTeamScore(team); });
  ApplyLayout();
}

void ArenaPlayersUI::OnDestroy() {
  onTeamScore_.Reset();
}

void ArenaPlayersUI::Update() {
  // isVertical remembers the layout last applied, so the placement is written only when the
  // rotation changes.
  if (CameraBorder::isRotated == isVertical) return;
  isVertical = CameraBorder::isRotated;
  ApplyLayout();
}

void ArenaPlayersUI::HandleTeamScore(int team) {
  const auto& matchPlayers = ArenaSpawner::players;
  // A team without a row changes nothing, the banner included.
  if (team < 0 || static_cast<size_t>(team) >= players.size() || !players[static_cast<size_t>(team)]) return;
  // The event names only the team, so the table must already hold the new point when it is raised.
  const int newScore = ScoreManager::GetScore(team);
  players[static_cast<size_t>(team)]->ShowScore(newScore);
  // With a row but no fighter record, the pip still appears and the banner keeps its last name and
  // colour.
  if (static_cast<size_t>(team) < matchPlayers.size()) {
    const LeaguePlayer& scorer = matchPlayers[static_cast<size_t>(team)];
    for (LabelUI* label : {scoredPlayerLabel.get(), scoredLabel.get()})
      if (label) label->Colorize(scorer.color);
    if (scoredPlayerLabel) scoredPlayerLabel->Show(scorer.name);
  }
  const ScoreManager* score = Game::arenaScore.get();
  // The exact target, not the win: under a required lead a later winning point only scores.
  if (scoredLabel) scoredLabel->Show(score && newScore == score->targetScore ? "WINS!" : "SCORES");
}

void ArenaPlayersUI::ApplyLayout() {
  const ui::RectTransform* anchor = isVertical ? containerVertical.get() : containerHorizontal.get();
  // With the chosen anchor missing, the block stays where it is.
  if (!container || !anchor) return;
  container->SetAnchorMin(anchor->anchorMin());
  container->SetAnchorMax(anchor->anchorMax());
  container->SetPivot(anchor->pivot());
  container->SetAnchoredPosition(anchor->anchoredPosition());
  container->SetSizeDelta(anchor->sizeDelta());
  container->transform().SetLocalRotation(anchor->transform().localRotation());
}

}  // namespace klonkaro
