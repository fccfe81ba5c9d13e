#pragma once
// The league table widget: a window of rows around the player (centred where it can be, ending
// at the last place near the bottom), each marked with its change since a table was last shown.
// That last table shown is the reference snapshot, also read by the bet buttons.

#include <optional>

#include "arena/league_data.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/session.h"

namespace klonkaro {

class LeagueLeaderboard final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    std::optional<LeagueData> cachedLeagueData;
  };

 public:
  static inline Event<> OnCacheUpdate;  // the reference snapshot was replaced

  int aboveNum = 3;
  int belowNum = 2;

  // The reference snapshot; the league's current table becomes it when there is none. Empty
  // without a league.
  static const LeagueData& CachedData();
  void Reflect(Visitor& v) override;
  void OnEnable() override;

 private:
  // The first row of the window for a table of `rows` with the player at `playerIndex`.
  int WindowStart(int playerIndex, int rows) const;
  static void SetCache(LeagueData data);
  static inline std::optional<LeagueData>& cachedLeagueData_ = Session::Of<Kept>().cachedLeagueData;
};

}  // namespace klonkaro
