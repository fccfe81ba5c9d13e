#pragma once
// Creates the fighters of an arena bout from the match players (entry i is the player of team i,
// filled by the arena loading before every match and kept for the process): a person gets the
// player template, a CPU row the CPU template, each in its league colour.

#include <vector>

#include "arena/league_data.h"
#include "arena/team_set.h"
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

  Ref<GameObject> playerTemplate;  // carries the targetable-player marker the CPU aims at
  Ref<GameObject> cpuTemplate;
  std::vector<TeamSet> sets;  // slot i for match player i

  // The fighter of one slot; null without its template. Several people share the keyboard.
  GameObject* Spawn(const TeamSet& set, bool isMultiplayer);

  void Reflect(Visitor& v) override;
  void Start() override;
};

}  // namespace klonkaro
