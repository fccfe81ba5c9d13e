/*
 * Draws one league row and, on request, its change against an older record. Show comes first: it
 * keeps a copy of the player, which ShowDiff and SetHighlight rely on, and hides the difference
 * labels left from an earlier showing. HideLeagueInfo then strips the row down for matches without
 * league play.
 */
#include "arena/league_leaderboard_item.h"

#include <string>

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "platform/ui/image.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LeagueLeaderboardItem);

namespace {
// Both overloads accept an empty reference, so a row layout may leave out parts.
void SetShown(const Ref<LabelUI>& label, bool shown) {
  if (label) label->gameObject().SetActive(shown);
}
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void LeagueLeaderboardItem::Reflect(Visitor& v) {
  v.Field("placeLabel", placeLabel);
  v.Field("nameLabel", nameLabel);
  v.Field("scoreLabel", scoreLabel);
  v.Field("placeDiffLabel", placeDiffLabel);
  v.Field("scoreDiffLabel", scoreDiffLabel);
  v.Field("positivePlaceDiff", positivePlaceDiff);
  v.Field("negativePlaceDiff", negativePlaceDiff);
  v.Field("colorizeLabels", colorizeLabels);
  v.Field("playerHighlight", playerHighlight);
}

void LeagueLeaderboardItem::Show(const LeaguePlayer& player) {
  shownPlayer_ = player;
  if (placeLabel) placeLabel->Show(std::to_string(player.place));
  if (nameLabel) nameLabel->Show(player.name);
  if (scoreLabel) scoreLabel->Show(std::to_string(player.score));
  for (const Ref<LabelUI>& label : colorizeLabels)
    if (label) label->Colorize(player.color);
  gameObject().SetActive(true);
  SetShown(placeLabel, true);
  SetShown(scoreLabel, true);
  SetShown(placeDiffLabel, false);
  SetShown(scoreDiffLabel, false);
}

void LeagueLeaderboardItem::Hide() {
  gameObject().SetActive(false);
}

// The name label stays as it is; a later Show brings back place and score.
void LeagueLeaderboardItem::HideLeagueInfo() {
  for (const Ref<LabelUI>* label : {&placeLabel, &scoreLabel, &placeDiffLabel, &scoreDiffLabel})
    SetShown(*label, false);
}

void LeagueLeaderboardItem::ShowDiff(const LeaguePlayer& cached) {
  if (!shownPlayer_) return;
  // A smaller place is better, so the sign is turned round for display: moving from 5 to 3 gives d
  // = -2 and "+2", while 3 to 5 gives "-2".
  if (const int d = shownPlayer_->place - cached.place; d != 0) {
    SetShown(positivePlaceDiff, d < 0);
    SetShown(negativePlaceDiff, d > 0);
    if (placeDiffLabel) placeDiffLabel->Show(d < 0 ? "+" + std::to_string(-d) : "-" + std::to_string(d));
    SetShown(placeDiffLabel, true);
  }
  if (const int e = shownPlayer_->score - cached.score; e != 0) {
    // Higher scores are better, so the sign stays: 10 to 12 shows "+2", and 10 to 9 shows "-1"
    // with the minus that to_string supplies.
    if (scoreDiffLabel) scoreDiffLabel->Show(e > 0 ? "+" + std::to_string(e) : std::to_string(e));
    SetShown(scoreDiffLabel, true);
  }
}

void LeagueLeaderboardItem::SetHighlight(bool value) {
  if (!playerHighlight) return;
  playerHighlight->gameObject().SetActive(value);
  // Takes the shown player's colour, so the highlight is tinted correctly only after Show;
  // switching it off leaves the colour alone.
  if (value && shownPlayer_) playerHighlight->color = shownPlayer_->color;
}

}  // namespace klonkaro
