#pragma once
// The arena's result screen after the final bout: both league rows as they were before the match,
// the score pips, "WIN" or "DEFEATED", the victory earnings (twice the stake) and the animated
// change of the player's league points. The game stays frozen underneath, so it runs on real time.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "session/current.h"
#include "session/session.h"

namespace klonkaro {

class ArenaPlayerScoreUI;
class EarningsUI;
class GameButton;
class LabelUI;
class LeagueLeaderboardItem;
class Revealer;

class ArenaResultUI final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    int bet = 0;
  };

 public:
  static inline Current<ArenaResultUI> current;  // set by the interface registry: it sleeps until shown
  // The stake of the current match, set by the arena loading (0 in a two-player match).
  static inline int& bet = Session::Of<Kept>().bet;

  Ref<GameButton> continueButton;
  Ref<Revealer> continueRevealer;
  Ref<LeagueLeaderboardItem> player, opponent;
  Ref<ArenaPlayerScoreUI> playerScore, opponentScore;
  Ref<LabelUI> scoreDiffLabel;
  Ref<LabelUI> playerResultLabel, opponentResultLabel;
  Ref<EarningsUI> earnings;
  int displayedScoreDiff = 0;

  void Show(int teamWin, int scoreDiff);
  // Back to the menu of the current mode.
  void Continue();

  void Reflect(Visitor& v) override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine ShowResult(int teamWin, int scoreDiff);
  void WriteScoreDiff();
};

}  // namespace klonkaro
