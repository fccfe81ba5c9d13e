/*
 * Collects progress figures from the save, the campaign helpers, the store and the league into one
 * record, refreshed whenever one of four game events fires. CheckAll can also be called directly,
 * as the boot routine does, and replaces the whole record each time.
 */
#include "shell/game_achievements.h"

#include "arena/league_manager.h"
#include "campaign/game_utils.h"
#include "campaign/level_pack.h"
#include "platform/engine/component_registry.h"
#include "platform/store/prefs.h"
#include "session/game.h"
#include "session/save_manager.h"
#include "survival/survival_manager.h"
#include "survival/survival_upgrade.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameAchievements);

void GameAchievements::Awake() {
  Game::achievements = this;
  auto check = [this] { CheckAll(); };
  levelWon_ = LevelPack::OnLevelWon.Subscribe(check);
  leagueResult_ = LeagueManager::OnResultApplied.Subscribe(check);
  survivalFinished_ = SurvivalManager::OnFinished.Subscribe(check);
  survivalUpgraded_ = SurvivalUpgrade::OnUpgraded().Subscribe(check);
}

// The handlers capture this component while the events belong to classes, so they must be dropped
// before it goes.
void GameAchievements::OnDestroy() {
  levelWon_.Reset();
  leagueResult_.Reset();
  survivalFinished_.Reset();
  survivalUpgraded_.Reset();
}

void GameAchievements::CheckAll() {
  // Starts from the defaults, so a missing manager reads as zero progress rather than a value from
  // the last check.
  Milestones m;
  if (const SaveManager* save = Game::save.get()) {
    m.completedLevels = save->CompletedLevels();
    m.bestSurvivalWave0 = save->GetMaxSurvival(0);
    m.bestSurvivalWave1 = save->GetMaxSurvival(1);
  }
  m.masteredLevels = static_cast<int>(GameUtils::GetMasteredLevelsCount());
  m.survivalPlayed = GameUtils::IsPlayedSurvivalOnce();
  m.survivalUpgrades = GameUtils::GetTotalSurvivalUpgradesDid();
  // Read without creating the flag: only a league result sets it.
  m.arenaPlayed = Prefs::store().GetInt(LeagueManager::ARENA_PLAYED, 0) == 1;
  if (const LeagueManager* league = Game::league.get()) m.leaguePlace = league->PlayerPlace();
  milestones_ = m;
}

}  // namespace klonkaro
