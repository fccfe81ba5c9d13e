#pragma once
// Which in-game widgets are visible, by mode. The state is static: it survives scene reloads.

#include "platform/engine/component.h"

namespace klonkaro {

class GameHUD final : public Component {
 public:
  enum class State : int { None = 0, TimeLevel = 1, SurvivalWaves = 2, ArenaScore = 3, HUB = 4 };

  static State state() { return state_; }
  static void SetState(State state) { state_ = state; }

 private:
  static inline State state_ = State::TimeLevel;
};

}  // namespace klonkaro
