/*
 * Answers progress questions from the stored records, giving 0 when the save manager, or for
 * mastered levels the pack, is absent.
 */
#include "campaign/game_utils.h"

#include <algorithm>

#include "campaign/level_pack.h"
#include "session/game.h"
#include "session/save_manager.h"

namespace klonkaro {

unsigned GameUtils::GetMasteredLevelsCount() {
  SaveManager* save = Game::save.get();
  LevelPack* pack = LevelPack::current.get();
  if (!save || !pack) return 0;
  const auto& levels = pack->levels;
  // A stored count above the pack (an edited store) must not read past it.
  int completed = std::min(save->CompletedLevels(), static_cast<int>(levels.size()));
  unsigned mastered = 0;
  // Completion is stored as a count, so the completed levels are the first ones of the pack.
  for (int i = 0; i < completed; ++i) {
    float own = save->GetPlayerTimer(levels[i].LevelKey());
    if (own > 0 && own <= levels[i].GetBestTimer()) ++mastered;
  }
  return mastered;
}

bool GameUtils::IsPlayedSurvivalOnce() {
  return SaveManager::LoadBool(SaveManager::kSurvivalPlayedKey, false);
}

int GameUtils::GetTotalSurvivalUpgradesDid() {
  SaveManager* save = Game::save.get();
  if (!save) return 0;
  int total = 0;
  // Levels 3, 1 and 2 give 2 + 0 + 1 = 3 upgrades.
  for (int i = 0; i < 3; ++i) total += save->GetSurvivalUpgradeLevel(i) - 1;
  return total;
}

}  // namespace klonkaro
