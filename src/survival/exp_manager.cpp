/*
 * Collects experience and turns it into levels. Add changes the count and raises the events: the
 * level event comes before the general change event, so listeners of the latter already see the
 * new level.
 */
#include "survival/exp_manager.h"

#include "platform/core/composite_format.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ExpManager);

void ExpManager::Reflect(Visitor& v) {
  v.Field("currentLevel", currentLevel);
  v.Field("currentXp", currentXp);
  v.Field("xpPerLevel", xpPerLevel);
  v.Field("xpPerLevelModifier", xpPerLevelModifier);
  v.Field("radius", radius);
}

int ExpManager::GetLevelUpXp() const {
  // With xpPerLevel 10 and a modifier of 2.5, level 3 needs 10 + floor(7.5) = 17.
  return xpPerLevel + mathf::FloorToInt(xpPerLevelModifier * static_cast<float>(currentLevel));
}

float ExpManager::GetCurrentXpRatio() const {
  return static_cast<float>(currentXp) / static_cast<float>(GetLevelUpXp());
}

void ExpManager::Add(int value) {
  currentXp += value;
  // Taken before the level rises, so the test and the log use the old level's cost.
  const int threshold = GetLevelUpXp();
  if (currentXp >= threshold) {
    Log::Info(CompositeFormat::Format("add {0}, current {1}, levelup {2}", value, currentXp, threshold));
    currentLevel += 1;
    currentXp = 0;
    onNewLevel_.Raise(currentLevel);
  }
  onChanged_.Raise();
}

}  // namespace klonkaro
