#pragma once
// Game speed of the bouts: normal, 0.8 or 0.6.

#include "arena/arena_option_adapter.h"

namespace klonkaro {

class ArenaTimeOption final : public ArenaOptionAdapter {
 protected:
  void WriteRule(ArenaRules& rules, int index) const override;
};

}  // namespace klonkaro
