#pragma once
// Points to win the match: 5, 2 or 3.

#include "arena/arena_option_adapter.h"

namespace klonkaro {

class ArenaScoringOption final : public ArenaOptionAdapter {
 protected:
  void WriteRule(ArenaRules& rules, int index) const override;
};

}  // namespace klonkaro
