/*
 * Stores index + 1 as the health rule, so index 2 gives 3; an index outside 0 to 2 changes
 * nothing.
 */
#include "arena/arena_health_option.h"

#include "arena/arena_rules.h"
#include "platform/engine/component_registry.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaHealthOption);

void ArenaHealthOption::WriteRule(ArenaRules& rules, int index) const {
  if (index >= 0 && index < 3) rules.health = index + 1;
}

}  // namespace klonkaro
