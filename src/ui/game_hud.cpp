#include "ui/game_hud.h"

#include "campaign/result_screen.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "ui/game_modes_ui.h"
#include "ui/hints_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameHUD);

void GameHUD::Reflect(Visitor& v) {
  v.Field("timer", timer);
  v.Field("survival", survival);
  v.Field("arena", arena);
  v.Field("damage", damage);
  v.Field("menuButton", menuButton);
  v.Field("menuButtonEnlarged", menuButtonEnlarged);
  v.Field("hints", hints);
}

void GameHUD::Awake() {
  current.Set(*this);
  onStateChanged_ = GameHudState::OnChanged.Subscribe([this](State state) { Apply(state); });
  // The result screen owns the enlarged menu button once it shows, and has a time row of its own.
  onResultShown_ = ResultScreen::OnShown.Subscribe([this] {
    if (GameObject* button = menuButtonEnlarged.get()) button->SetActive(true);
    HideTimer();
  });
  // A mode menu covers the level: its time would show through.
  onMenuShown_ = GameModesUI::OnContainerShown.Subscribe([this] { HideTimer(); });
}

void GameHUD::HideTimer() {
  if (GameObject* go = timer.get()) go->SetActive(false);
}

void GameHUD::Start() {
  Apply(GameHudState::Get());
}

void GameHUD::Apply(State state) {
  auto show = [](const Ref<GameObject>& widget, bool value) {
    if (GameObject* go = widget.get()) go->SetActive(value);
  };
  show(timer, state == State::TimeLevel);
  show(survival, state == State::SurvivalWaves);
  show(damage, state == State::SurvivalWaves);
  show(arena, state == State::ArenaScore);
  const bool withMenu =
      state == State::TimeLevel || state == State::SurvivalWaves || state == State::ArenaScore;
  show(menuButton, withMenu);
  if (withMenu) show(menuButtonEnlarged, false);
}

}  // namespace klonkaro
