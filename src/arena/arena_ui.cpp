/*
 * Handles the coin side of league play: buying access, choosing a bet and paying the stake.
 * SelectBet stores the choice, announces it and goes straight on to VsLeague, which checks the
 * rules, takes the coins and only then asks the shell to load the arena. The lock overlay follows
 * the saved unlock flag, refreshed at Start, after a purchase and on coin changes. Unlocking and
 * betting both stop when there is no coins manager.
 */
#include "arena/arena_ui.h"

#include <string>

#include "arena/arena_rules.h"
#include "arena/matchmake_button.h"
#include "economy/coins_manager.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "session/game.h"
#include "session/game_shell.h"
#include "session/save_manager.h"
#include "widgets/game_button.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaUI);

void ArenaUI::Reflect(Visitor& v) {
  v.Field("vsLeagueButton", vsLeagueButton);
  v.Field("matchmake", matchmake);
  v.Field("unlockButton", unlockButton);
  v.Field("locked", locked);
  v.Field("betLabel", betLabel);
}

bool ArenaUI::IsUnlockedLeague() {
  return SaveManager::LoadBool(UnlockedKey, false);
}

bool ArenaUI::CanUnlockLeague() {
  return !IsUnlockedLeague() && Game::coins && Game::coins->Value() >= price;
}

void ArenaUI::Start() {
  if (vsLeagueButton) vsLeagueButton->action = [this] { VsLeague(); };
  if (unlockButton) unlockButton->action = [this] { Unlock(); };
  onCoinsChanged_ = CoinsManager::OnChanged.Subscribe([this] { ApplyLock(); });
  ApplyLock();
  if (vsLeagueButton) vsLeagueButton->gameObject().SetActive(false);
}

void ArenaUI::OnDestroy() {
  if (unlockButton) unlockButton->action = nullptr;
  onCoinsChanged_.Reset();
}

void ArenaUI::ApplyLock() {
  if (locked) locked->SetActive(!IsUnlockedLeague());
}

void ArenaUI::Unlock() {
  if (!Game::coins) return;
  // Unlocked before the spend, so that what the coin change updates (the badges) sees the league
  // open, and saved with the coins by it; a price the balance covers is always spent.
  if (Game::coins->Value() >= price) SaveManager::SaveBool(UnlockedKey, true);
  if (!Game::coins->TrySpend(price)) return;
  ApplyLock();
}

// Returns the first match in list order, not the largest. With a last bet of 50, a balance of 150
// and available buttons for 50, 100 and 200, it is the 100 button. A missing coins manager counts
// as a balance of 0.
const MatchmakeButton* ArenaUI::HigherBet() const {
  const int balance = Game::coins ? Game::coins->Value() : 0;
  for (const Ref<MatchmakeButton>& button : matchmake)
    if (button && button->bet > highestUsedBet && button->IsAvailable() && balance >= button->bet)
      return button.get();
  return nullptr;
}

bool ArenaUI::HigherBetNotSelected(int index) const {
  if (index < 0 || index >= static_cast<int>(matchmake.size())) return false;
  const MatchmakeButton* button = matchmake[static_cast<size_t>(index)].get();
  if (!button || !button->IsAvailable() || button->bet == bet) return false;
  return HasHigherBet();
}

// Compares bet amounts, not buttons, so another button with the same bet counts as selected too.
bool ArenaUI::SelectedHigher() const {
  const MatchmakeButton* higher = HigherBet();
  return higher && higher->bet == bet;
}

void ArenaUI::SelectBet(int newBet, int scoreMult) {
  bet = newBet;
  mult = scoreMult;
  // Raised after bet and mult are stored, so listeners see the new choice, but before payment,
  // while highestUsedBet still holds the previous match's bet.
  OnBetSelected.Raise();
  if (betLabel) betLabel->Show(std::to_string(bet));
  VsLeague();
}

void ArenaUI::VsLeague() {
  // The match would be refused after the stake was paid.
  if (!ArenaRules::Get().HasTarget()) {
    Log::Error("the league pane started no rules; nothing is staked");
    return;
  }
  if (!Game::coins || !Game::coins->TrySpend(bet)) return;
  // Reached only once the stake is paid; a refused bet leaves the earlier value in place.
  highestUsedBet = bet;
  // Copied so that the delayed call needs nothing from this pane, which may be gone or hold
  // another bet by then.
  const int stake = bet;
  if (GameShell* shell = GameShell::current.get())
    shell->BlockAndDelayCall([stake] {
      if (GameShell* s = GameShell::current.get()) s->LoadArena(true, stake);
    });
}

}  // namespace klonkaro
