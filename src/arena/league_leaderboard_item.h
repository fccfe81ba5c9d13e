#pragma once
// One row of a league table: place, name and score, with marks for the change since the table
// was last shown. Also used alone on the arena's title and result screens.

#include <optional>
#include <vector>

#include "arena/league_data.h"
#include "platform/engine/component.h"

namespace klonkaro {

namespace ui {
class Image;
}
class LabelUI;

class LeagueLeaderboardItem final : public Component {
 public:
  Ref<LabelUI> placeLabel, nameLabel, scoreLabel, placeDiffLabel, scoreDiffLabel;
  Ref<GameObject> positivePlaceDiff;  // the row rose
  Ref<GameObject> negativePlaceDiff;  // the row fell
  std::vector<Ref<LabelUI>> colorizeLabels;
  Ref<ui::Image> playerHighlight;

  const std::optional<LeaguePlayer>& Player() const { return shownPlayer_; }
  void Show(const LeaguePlayer& player);
  void Hide();
  // For the two-player match, which has no league.
  void HideLeagueInfo();
  // Marks the changes of place and score from the same row in an earlier table.
  void ShowDiff(const LeaguePlayer& cached);
  void SetHighlight(bool value);

  void Reflect(Visitor& v) override;

 private:
  std::optional<LeaguePlayer> shownPlayer_;
};

}  // namespace klonkaro
