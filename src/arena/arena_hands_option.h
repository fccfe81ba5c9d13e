#pragma once
// Whether the hands block on their own: never, always, or drawn per fighter.

#include "arena/arena_option_adapter.h"

namespace klonkaro {

class ArenaHandsOption final : public ArenaOptionAdapter {
 protected:
  void WriteRule(ArenaRules& rules, int index) const override;
};

}  // namespace klonkaro
