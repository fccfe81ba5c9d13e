#pragma once
// Which in-game widgets are visible, by mode. The state is static: it survives scene reloads, so
// a mode loader sets it before the reload and the next scene's HUD applies it when it starts.

#include "platform/engine/component.h"

namespace klonkaro {

class HintsUI;

class GameHUD final : public Component {
 public:
  enum class State : int { None = 0, TimeLevel = 1, SurvivalWaves = 2, ArenaScore = 3, HUB = 4 };

  static inline Ref<GameHUD> current;

  Ref<GameObject> timer;
  Ref<GameObject> survival;
  Ref<GameObject> arena;
  Ref<GameObject> damage;
  Ref<GameObject> menuButton;
  Ref<GameObject> menuButtonEnlarged;  // left as it is unless menuButton shows (the result screen owns it)
  Ref<HintsUI> hints;

  static State state() { return state_; }
  // Records the state, and applies it to the current HUD if there is one.
  static void SetState(State state);

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Start() override;

 private:
  void Apply(State state);

  static inline State state_ = State::TimeLevel;
};

}  // namespace klonkaro
