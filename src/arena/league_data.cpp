/*
 * Lookups over one league snapshot: the person's row, a nearby opponent, or a row by its save
 * index. The optional results are copies, so they stay valid after the snapshot is gone.
 */
#include "arena/league_data.h"

#include "platform/core/random.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

void LeagueData::LeaguePlayer::Reflect(Visitor& v) {
  v.Field("place", place);
  v.Field("name", name);
  v.Field("score", score);
  v.Field("index", index);
  v.Field("color", color);
  v.Field("isPlayer", isPlayer);
}

int LeagueData::GetPlayerIndex() const {
  for (size_t i = 0; i < players.size(); ++i)
    if (players[i].isPlayer) return static_cast<int>(i);
  return 0;
}

std::optional<LeaguePlayer> LeagueData::GetPlayer() const {
  for (const LeaguePlayer& p : players)
    if (p.isPlayer) return p;
  return std::nullopt;
}

// Near the edges fewer rows qualify: in a table of ten, index 0 can draw 1 or 2, and index 9 can
// draw 7 or 8.
std::optional<LeaguePlayer> LeagueData::GetOpponent(int fromIndex) const {
  std::vector<const LeaguePlayer*> candidates;
  for (int k : {-2, -1, 1, 2}) {
    long long at = static_cast<long long>(fromIndex) + k;
    if (at >= 0 && at < static_cast<long long>(players.size()))
      candidates.push_back(&players[static_cast<size_t>(at)]);
  }
  if (candidates.empty()) return std::nullopt;
  // The size is passed as an upper bound that must be exclusive, since the result indexes the list
  // directly.
  return *candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

std::optional<LeaguePlayer> LeagueData::GetPlayerBySaveIndex(int saveIndex) const {
  for (const LeaguePlayer& p : players)
    if (p.index == saveIndex) return p;
  return std::nullopt;
}

}  // namespace klonkaro
