/*
 * Shows the part of the league table around the player and marks what changed since the reference
 * snapshot. OnEnable reads the current table, fills the active rows from WindowStart on, compares
 * them with the old snapshot and only then stores the new one. The snapshot is shared by all
 * leaderboards, and each replacement raises OnCacheUpdate.
 */
#include "arena/league_leaderboard.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "arena/league_leaderboard_item.h"
#include "arena/league_manager.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "session/game.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LeagueLeaderboard);

void LeagueLeaderboard::Reflect(Visitor& v) {
  v.Field("aboveNum", aboveNum);
  v.Field("belowNum", belowNum);
}

void LeagueLeaderboard::SetCache(LeagueData data) {
  cachedLeagueData_ = std::move(data);
  OnCacheUpdate.Raise();
}

const LeagueData& LeagueLeaderboard::CachedData() {
  // The first read can therefore raise OnCacheUpdate; the cache is already filled by then, so a
  // listener may call this again.
  if (!cachedLeagueData_) SetCache(Game::league ? Game::league->GetData() : LeagueData{});
  return *cachedLeagueData_;
}

int LeagueLeaderboard::WindowStart(int playerIndex, int rows) const {
  const int window = aboveNum + belowNum + 1;
  int start = std::max(0, playerIndex - aboveNum);
  // Pulls the window up when it runs past the last place. With 3 above, 2 below, 10 rows and the
  // player at 8, start 5 overflows by 1 and becomes 4, showing 4 to 9. A table shorter than the
  // window starts at 0.
  if (const int overflow = start + window - rows; overflow >= 1) start = std::max(0, start - overflow);
  return start;
}

void LeagueLeaderboard::OnEnable() {
  if (!Game::league) return;
  // Rows hidden by an earlier showing stay out. The hierarchy is still being activated, so the
  // rows are told apart by their own flag.
  std::vector<LeagueLeaderboardItem*> items;
  for (LeagueLeaderboardItem* item : gameObject().GetComponentsInChildren<LeagueLeaderboardItem>(true))
    if (item->gameObject().activeSelf()) items.push_back(item);
  LeagueData data = Game::league->GetData();
  // With no earlier table to compare with, the current one serves, so the first showing has no
  // differences.
  if (!cachedLeagueData_) SetCache(data);
  const int rows = static_cast<int>(data.players.size());
  const int count = std::min(static_cast<int>(items.size()), aboveNum + belowNum + 1);
  const int start = WindowStart(data.GetPlayerIndex(), rows);
  for (int i = 0; i < count; ++i) {
    if (start + i < rows) {
      items[static_cast<size_t>(i)]->Show(data.players[static_cast<size_t>(start + i)]);
    } else {
      items[static_cast<size_t>(i)]->Hide();
    }
  }
  for (LeagueLeaderboardItem* item : items) {
    if (!item->Player()) continue;
    if (auto cached = cachedLeagueData_->GetPlayerBySaveIndex(item->Player()->index)) {
      item->ShowDiff(*cached);
      item->SetHighlight(cached->isPlayer);
    }
  }
  // Must come last: stored any earlier, the new table would be compared with itself.
  SetCache(std::move(data));
}

}  // namespace klonkaro
