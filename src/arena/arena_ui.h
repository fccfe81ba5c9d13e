#pragma once
// The league pane of the mode menu: unlocked once for a coin price, then a league match starts by
// choosing a bet; the stake is paid up front and a win pays back twice the stake.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/session.h"

namespace klonkaro {

class GameButton;
class LabelUI;
class MatchmakeButton;

class ArenaUI final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    int highestUsedBet = 0;
  };

 public:
  static constexpr const char* UnlockedKey = "league_unlocked";
  static constexpr int price = 1000;  // coins to unlock the league
  static inline Event<> OnBetSelected;
  // The bet of the last league match started in this run (the latest, not the largest).
  static inline int& highestUsedBet = Session::Of<Kept>().highestUsedBet;

  Ref<GameButton> vsLeagueButton;
  std::vector<Ref<MatchmakeButton>> matchmake;
  Ref<GameButton> unlockButton;
  Ref<GameObject> locked;  // shown while the league is locked
  Ref<LabelUI> betLabel;
  int bet = 0;   // the bet chosen last on this pane
  int mult = 0;  // the multiplier of that bet's button; stored only

  static bool IsUnlockedLeague();
  static bool CanUnlockLeague();
  // Chooses the bet and starts the league match with it.
  void SelectBet(int bet, int scoreMult);
  void Unlock();
  // Pays the stake (or opens the coins screen and stops), then loads the match after the block.
  void VsLeague();

  void Reflect(Visitor& v) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ApplyLock();

  Subscription onCoinsChanged_;
};

}  // namespace klonkaro
