#include "campaign/level_pack.h"

#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/content.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "shell/game.h"
#include "shell/save_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LevelPack);

void LevelPack::Level::Reflect(Visitor& v) {
  v.Field("resourceName", resourceName);
  v.Field("bestTimer", bestTimer);
  v.Field("chapterName", chapterName);
  v.Field("isBoss", isBoss);
  v.Field("isBonus", isBonus);
}

float LevelPack::Level::GetBestTimer() const {
  return Game::save ? Game::save->GetBestTimer(resourceName, bestTimer) : bestTimer;
}

void LevelPack::Reflect(Visitor& v) { v.Field("levels", levels); }

bool LevelPack::LoadLevel(int levelIndex) {
  if (levelIndex < 0 || levelIndex >= count()) {
    Log::Error("level " + std::to_string(levelIndex) + " is outside the pack of " + std::to_string(count()));
    return false;
  }
  const Level& level = levels[levelIndex];
  GameObject& copy = world().Instantiate(Resources::Load(level.resourceName));
  copy.SetName(level.resourceName);
  loadedIndex_ = levelIndex;
  return true;
}

}  // namespace klonkaro
