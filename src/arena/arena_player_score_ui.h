#pragma once
// One fighter's row of score pips under its name; pip i stands for point i + 1.

#include <vector>

#include "arena/league_data.h"
#include "platform/engine/component.h"

namespace klonkaro {

class LabelUI;
class ScoreItemUI;

class ArenaPlayerScoreUI final : public Component {
 public:
  Ref<LabelUI> playerNameLabel;
  std::vector<Ref<ScoreItemUI>> items;
  Ref<GameObject> advanced;  // the lead marker, a text label

  void SetPlayer(const LeaguePlayer& player);
  // Fills the first `value` pips at once.
  void SetScore(int value, bool isAdvanced);
  // Shows `maxValue` pips, all empty.
  void ResetScore(int maxValue);
  // Pops the pip of that point in.
  void ShowScore(int newScore);

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
