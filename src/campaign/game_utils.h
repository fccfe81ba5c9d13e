#pragma once
// Progress questions asked from several places.

namespace klonkaro {

class GameUtils {
 public:
  // Levels among the completed ones whose own time is set and no worse than their best time.
  static unsigned GetMasteredLevelsCount();
  static bool IsPlayedSurvivalOnce();
  // Upgrades bought over the three survival upgrades (each starts at level 1).
  static int GetTotalSurvivalUpgradesDid();
};

}  // namespace klonkaro
