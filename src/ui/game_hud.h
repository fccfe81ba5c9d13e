#pragma once
// Shows the in-game widgets of the mode in GameHudState, which outlives scene reloads: applied
// when the HUD starts and at every change while it lives.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/current.h"
#include "session/hud_state.h"

namespace klonkaro {

class HintsUI;

class GameHUD final : public Component {
 public:
  using State = HudState;

  static inline Current<GameHUD> current;

  Ref<GameObject> timer;
  Ref<GameObject> survival;
  Ref<GameObject> arena;
  Ref<GameObject> damage;
  Ref<GameObject> menuButton;
  Ref<GameObject> menuButtonEnlarged;  // left as it is unless menuButton shows (the result screen owns it)
  Ref<HintsUI> hints;

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Start() override;

 private:
  void Apply(State state);
  void HideTimer();

  Subscription onStateChanged_, onResultShown_, onMenuShown_;
};

}  // namespace klonkaro
