/*
 * Picks the HandsBlock value at the option's position in a table; an index outside 0 to 2 leaves
 * the rules untouched.
 */
#include "arena/arena_hands_option.h"

#include "arena/arena_rules.h"
#include "platform/engine/component_registry.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaHandsOption);

void ArenaHandsOption::WriteRule(ArenaRules& rules, int index) const {
  static constexpr HandsBlock kHands[] = {HandsBlock::None, HandsBlock::Use, HandsBlock::Random};
  if (index >= 0 && index < 3) rules.hands = kHands[index];
}

}  // namespace klonkaro
