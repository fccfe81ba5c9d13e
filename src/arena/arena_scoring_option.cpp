/*
 * Takes the target score from a table and switches advantage scoring off with it; an index outside
 * 0 to 2 changes neither.
 */
#include "arena/arena_scoring_option.h"

#include "arena/arena_rules.h"
#include "platform/engine/component_registry.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaScoringOption);

void ArenaScoringOption::WriteRule(ArenaRules& rules, int index) const {
  static constexpr int kScores[] = {5, 2, 3};
  if (index < 0 || index >= 3) return;
  rules.maxScore = kScores[index];
  rules.isAdvantageScoring = false;
}

}  // namespace klonkaro
