#pragma once
// The arena stage's spawner. For now the list of match players that the arena loading fills
// before every match (entry i is the player of team i, kept for the process); creating the
// fighters from it comes with the arena match.

#include <vector>

#include "arena/league_data.h"
#include "platform/engine/component.h"
#include "session/session.h"

namespace klonkaro {

class ArenaSpawner final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    std::vector<LeaguePlayer> players;
  };

 public:
  static inline std::vector<LeaguePlayer>& players = Session::Of<Kept>().players;
};

}  // namespace klonkaro
