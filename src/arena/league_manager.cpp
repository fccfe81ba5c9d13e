/*
 * Builds the league table on demand and keeps its scores in the preferences store, one key per
 * save index. GetData regenerates the rows from the colour words and given names, so a CPU row is
 * known only by its position in those lists: inserting or reordering an entry hands stored scores
 * to other names. Match results come back through HandleResult, which stores both scores before
 * raising the event, so a subscriber that builds a table then sees the new standings.
 */
#include "arena/league_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/random.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/store/prefs.h"
#include "session/game.h"
#include "session/save_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LeagueManager);

void LeagueManager::ColorSetup::Reflect(Visitor& v) {
  v.Field("color", color);
  v.Field("colorNames", colorNames);
  v.Field("bg", bg);
}

void LeagueManager::Reflect(Visitor& v) {
  v.Field("colorSetups", colorSetups);
  v.Field("names", names);
  v.Field("playerColor", playerColor);
  v.Field("player2Color", player2Color);
}

void LeagueManager::Awake() {
  Game::league = this;
}

int LeagueManager::LoadScore(int playerIndex) {
  return Prefs::store().GetInt(SaveManager::NumberedKey(SaveManager::kPlayerScoreKey, playerIndex), -1);
}

void LeagueManager::SaveScore(int playerIndex, int value) {
  // The clamp keeps negative values out of the store, which leaves -1 free to mean that no score
  // is stored.
  Prefs::store().SetInt(SaveManager::NumberedKey(SaveManager::kPlayerScoreKey, playerIndex),
                        std::max(value, 0));
  Prefs::store().Save();
}

LeagueData LeagueManager::GetData() const {
  LeagueData data;
  data.players.push_back({0, "PLAYER", 0, 0, playerColor, true});
  int n = 0;
  for (const ColorSetup& setup : colorSetups) {
    for (const std::string& word : setup.colorNames) {
      for (size_t j = 0; j < names.size(); ++j)
        data.players.push_back(
            {0, word + " " + names[j], 0, n + static_cast<int>(j) + 1, setup.color, false});
      // Save indices run on from one word to the next: with 10 names, the first word's rows take 1
      // to 10 and the second's 11 to 20. Index 0 is the player's.
      n += static_cast<int>(names.size());
    }
  }

  // Starting scores: element i lies between 2i and 3i, dealt to the CPU rows in a shuffled order.
  std::vector<int> seeds(static_cast<size_t>(n));
  // For example, a draw of 0.55 at i = 10 gives 20 + floor(5.5) = 25.
  for (int i = 0; i < n; ++i)
    seeds[static_cast<size_t>(i)] =
        2 * i + static_cast<int>(std::floor(Random::value() * static_cast<float>(i)));
  // A Fisher-Yates shuffle from the end. It relies on Range leaving out its upper bound, since i +
  // 1 equals n on the first pass.
  for (int i = n - 1; i >= 1; --i)
    std::swap(seeds[static_cast<size_t>(i)], seeds[static_cast<size_t>(Random::Range(0, i + 1))]);

  KeyValueStore& store = Prefs::store();
  bool seeded = false;
  for (LeaguePlayer& row : data.players) {
    row.score = LoadScore(row.index);
    // A stored 0 counts as a score, so a row that has lost everything is not seeded again.
    if (row.score >= 0) continue;
    // CPU indices start at 1, hence the - 1; each seed belongs to exactly one row.
    row.score = row.index == 0 ? 0 : seeds[static_cast<size_t>(row.index - 1)];
    store.SetInt(SaveManager::NumberedKey(SaveManager::kPlayerScoreKey, row.index), row.score);
    seeded = true;
  }
  // One save for the whole first build rather than one per row: a league holds a hundred rows.
  if (seeded) store.Save();

  std::stable_sort(data.players.begin(), data.players.end(),
                   [](const LeaguePlayer& a, const LeaguePlayer& b) {
                     return a.score != b.score ? a.score > b.score : a.index < b.index;
                   });
  for (size_t i = 0; i < data.players.size(); ++i) data.players[i].place = static_cast<int>(i) + 1;
  return data;
}

int LeagueManager::PlayerPlace() const {
  const int own = LoadScore(0);  // the player's row
  if (own < 0) return 0;
  size_t rows = 1;
  for (const ColorSetup& setup : colorSetups) rows += setup.colorNames.size() * names.size();
  // Ties rank the lower save index first, and the player's is the lowest.
  int place = 1;
  // A row with nothing stored loads as -1 and so can't rank above the player, whose score is at
  // least 0 here.
  for (size_t i = 1; i < rows; ++i)
    if (LoadScore(static_cast<int>(i)) > own) ++place;
  return place;
}

int LeagueManager::HandleResult(const LeaguePlayer& winner, const LeaguePlayer& loser, int winDiff,
                                int loseDiff) {
  if (winner.isPlayer && loser.isPlayer) return 0;
  Prefs::store().SetInt(ARENA_PLAYED, 1);
  // The new score starts from the snapshot's value, not from the stored one. A row at 5 with a
  // difference of -8 is stored as 0.
  SaveScore(winner.index, winner.score + winDiff);
  SaveScore(loser.index, loser.score + loseDiff);
  onResultApplied_.Raise();
  return 0;
}

}  // namespace klonkaro
