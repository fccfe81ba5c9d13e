/*
 * Maps option index 0, 1 or 2 to a time scale of 1.0, 0.8 or 0.6; another index leaves the rule
 * unchanged.
 */
#include "arena/arena_time_option.h"

#include "arena/arena_rules.h"
#include "platform/engine/component_registry.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaTimeOption);

void ArenaTimeOption::WriteRule(ArenaRules& rules, int index) const {
  static constexpr float kScales[] = {1.0f, 0.8f, 0.6f};
  if (index >= 0 && index < 3) rules.timeScale = kScales[index];
}

}  // namespace klonkaro
