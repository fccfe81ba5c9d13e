#pragma once
// Starting health of every fighter: 1, 2 or 3.

#include "arena/arena_option_adapter.h"

namespace klonkaro {

class ArenaHealthOption final : public ArenaOptionAdapter {
 protected:
  void WriteRule(ArenaRules& rules, int index) const override;
};

}  // namespace klonkaro
