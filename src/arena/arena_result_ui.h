#pragma once
// The arena's result screen. For now the stake of the current match, set by the arena loading
// (0 in a two-player match) and kept across the match's reloads; the screen comes with the arena
// menus.

#include "platform/engine/component.h"
#include "session/session.h"

namespace klonkaro {

class ArenaResultUI final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    int bet = 0;
  };

 public:
  static inline int& bet = Session::Of<Kept>().bet;
};

}  // namespace klonkaro
