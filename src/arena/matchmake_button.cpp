/*
 * Shows a stake and locks or unlocks it by the player's place in the leaderboard's cached table.
 * The labels are written once at the start, while availability is worked out then and again at
 * each cache update. A click hands the stake and its multiplier to the ArenaUI above.
 */
#include "arena/matchmake_button.h"

#include <string>

#include "arena/arena_ui.h"
#include "arena/league_leaderboard.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "platform/ui/button.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(MatchmakeButton);

void MatchmakeButton::Reflect(Visitor& v) {
  v.Field("button", button);
  v.Field("label", label);
  v.Field("bet", bet);
  v.Field("leaguePlaceRequired", leaguePlaceRequired);
  v.Field("scoreMult", scoreMult);
  v.Field("scoreMultLabel", scoreMultLabel);
  v.Field("lockedPlace", lockedPlace);
  v.Field("lockedView", lockedView);
  v.Field("availableView", availableView);
}

void MatchmakeButton::Start() {
  if (lockedPlace) lockedPlace->Show(std::to_string(leaguePlaceRequired));
  if (label) label->Show(std::to_string(bet));
  if (scoreMultLabel) scoreMultLabel->Show(std::to_string(scoreMult));
  ApplyAvailability();
  onCacheUpdate_ = LeagueLeaderboard::OnCacheUpdate.Subscribe([this] { ApplyAvailability(); });
  if (button) click_ = button->onClick.Subscribe([this] { Select(); });
}

void MatchmakeButton::OnDestroy() {
  onCacheUpdate_.Reset();
  click_.Reset();
}

bool MatchmakeButton::IsAvailable() const {
  if (leaguePlaceRequired == 0) return true;
  auto player = LeagueLeaderboard::CachedData().GetPlayer();
  // A smaller place is a better one: with 10 required, place 7 may play and place 12 may not.
  // Without a player row in the cache the button counts as unavailable.
  return player && leaguePlaceRequired >= player->place;
}

void MatchmakeButton::ApplyAvailability() {
  // Until the cached table has the player's row, the button and both views keep the state they
  // already have, even when no place is required.
  if (!LeagueLeaderboard::CachedData().GetPlayer()) return;
  const bool available = IsAvailable();
  if (button) button->interactable = available;
  if (availableView) availableView->SetActive(available);
  if (lockedView) lockedView->SetActive(!available);
}

void MatchmakeButton::Select() {
  // With no ArenaUI among the parents, the click does nothing.
  if (auto* arena = GetComponentInParent<ArenaUI>(true)) arena->SelectBet(bet, scoreMult);
}

}  // namespace klonkaro
