#pragma once
// The arena's result screen. For now the stake of the current match, set by the arena loading
// (0 in a two-player match) and kept across the match's reloads; the screen comes with the arena
// menus.

#include "platform/engine/component.h"

namespace klonkaro {

class ArenaResultUI final : public Component {
 public:
  static inline int bet = 0;
};

}  // namespace klonkaro
