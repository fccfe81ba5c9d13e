#pragma once
// The hook through which progress milestones are gathered: read afresh after boot and at every
// moment that can move one (a won level, a league result, the end of a survival run, a survival
// upgrade). No achievements service takes them yet. Each scene brings its own.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class GameAchievements final : public Component {
 public:
  struct Milestones {
    int completedLevels = 0;
    int masteredLevels = 0;
    bool survivalPlayed = false;
    int survivalUpgrades = 0;  // bought over the three upgrades
    int bestSurvivalWave0 = 0;
    int bestSurvivalWave1 = 0;
    bool arenaPlayed = false;
    int leaguePlace = 0;  // 0 while the league table has never been built
  };

  void CheckAll();
  // As read by the last CheckAll.
  const Milestones& milestones() const { return milestones_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  Milestones milestones_;
  Subscription levelWon_, leagueResult_, survivalFinished_, survivalUpgraded_;
};

}  // namespace klonkaro
