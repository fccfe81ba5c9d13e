#pragma once
// Which in-game widgets the HUD shows, by mode. The state outlives reloads: a mode loader sets it
// before the reload, the next scene's HUD applies it when it starts, and a HUD alive at the
// change applies it at once (it listens to OnChanged).

#include "platform/engine/event.h"
#include "session/session.h"

namespace klonkaro {

enum class HudState : int { None = 0, TimeLevel = 1, SurvivalWaves = 2, ArenaScore = 3, HUB = 4 };

class GameHudState {
  static inline Event<HudState> onChanged_;

 public:
  static inline EventSink<HudState>& OnChanged = onChanged_;

  static HudState Get() { return Session::Of<Value>().state; }
  static void Set(HudState state) {
    Session::Of<Value>().state = state;
    onChanged_.Raise(state);
  }

 private:
  struct Value {
    HudState state = HudState::TimeLevel;
  };
};

}  // namespace klonkaro
