/*
 * Lists the rule fields for a Visitor, each under its member's name.
 */
#include "arena/arena_rules.h"

#include "platform/engine/reflect.h"

namespace klonkaro {

void ArenaRules::Reflect(Visitor& v) {
  v.Field("maxScore", maxScore);
  v.Field("isAdvantageScoring", isAdvantageScoring);
  v.Field("health", health);
  v.Field("timeScale", timeScale);
  v.Field("hands", hands);
}

}  // namespace klonkaro
