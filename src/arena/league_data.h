#pragma once
// One snapshot of the league table, rows sorted by rank (element 0 is place 1). A snapshot is
// never updated: scores change in the store, and the next GetData of LeagueManager reads them.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/color.h"

namespace klonkaro {

class Visitor;

struct LeagueData {
  struct LeaguePlayer {
    int place = 0;  // 1-based rank in its snapshot; 0 in records made outside the table
    std::string name;
    int score = 0;
    int index = 0;  // save index: 0 the player, 1..N the CPU rows
    Color color = Color::white();
    bool isPlayer = false;  // a person: the player, or both sides of a two-player match

    LeaguePlayer Copy(Color newColor) const {
      LeaguePlayer copy = *this;
      copy.color = newColor;
      return copy;
    }
    void Reflect(Visitor& v);
  };

  std::vector<LeaguePlayer> players;

  // Position of the first person's row; 0 when there is none.
  int GetPlayerIndex() const;
  std::optional<LeaguePlayer> GetPlayer() const;
  // A row drawn uniformly from the two places above and the two below fromIndex; none when the
  // table has no other row.
  std::optional<LeaguePlayer> GetOpponent(int fromIndex) const;
  std::optional<LeaguePlayer> GetPlayerBySaveIndex(int saveIndex) const;
};

using LeaguePlayer = LeagueData::LeaguePlayer;

}  // namespace klonkaro
