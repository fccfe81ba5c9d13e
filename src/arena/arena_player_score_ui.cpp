/*
 * Draws one fighter's name, pips and lead marker in the fighter's colour. A row is built with
 * ResetScore first, which empties it, and then SetScore, which fills the points already won.
 * ShowScore afterwards brings in a single new point and leaves the other pips alone.
 */
#include "arena/arena_player_score_ui.h"

#include "arena/score_item_ui.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "platform/ui/text.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaPlayerScoreUI);

void ArenaPlayerScoreUI::Reflect(Visitor& v) {
  v.Field("playerNameLabel", playerNameLabel);
  v.Field("items", items);
  v.Field("advanced", advanced);
}

void ArenaPlayerScoreUI::SetPlayer(const LeaguePlayer& player) {
  if (playerNameLabel) {
    playerNameLabel->Show(player.name);
    playerNameLabel->Colorize(player.color);
  }
  for (const Ref<ScoreItemUI>& item : items)
    if (item) item->Colorize(player.color);
  if (advanced)
    if (auto* text = advanced->GetComponentInChildren<ui::Text>(true)) text->color = player.color;
}

void ArenaPlayerScoreUI::SetScore(int value, bool isAdvanced) {
  // A value of 2 fills pips 0 and 1 and empties the rest; a value above the number of pips fills
  // the whole row.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]) items[i]->SetFill(static_cast<int>(i) < value);
  if (advanced) advanced->SetActive(isAdvanced);
}

void ArenaPlayerScoreUI::ResetScore(int maxValue) {
  if (advanced) advanced->SetActive(false);
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    // Pips past the target are hidden: with five pips and a target of 3, pips 3 and 4 disappear.
    items[i]->gameObject().SetActive(static_cast<int>(i) < maxValue);
    items[i]->Reset();
  }
}

void ArenaPlayerScoreUI::ShowScore(int newScore) {
  // Beyond the last pip (a required lead) the row stays full.
  const int pip = newScore - 1;
  // The lower bound matters for a score of 0, which gives pip -1.
  if (pip >= 0 && pip < static_cast<int>(items.size()) && items[static_cast<size_t>(pip)])
    items[static_cast<size_t>(pip)]->ShowFill();
}

}  // namespace klonkaro
