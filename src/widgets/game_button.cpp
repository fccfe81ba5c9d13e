/*
 * Subscribes to the Button beside it in Start and answers each click with vibration, sound and
 * action in that order, skipping whichever is not set.
 */
#include "widgets/game_button.h"

#include "feedback/vibro_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/button.h"
#include "session/game.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameButton);

void GameButton::Reflect(Visitor& v) {
  v.Field("isVibro", isVibro);
  v.Field("sfx", sfx);
}

void GameButton::Start() {
  button_ = GetComponent<ui::Button>();
  if (button_) click_ = button_->onClick.Subscribe([this] { HandleButton(); });
}

// Clearing the action frees what the owner's closure captured; resetting the subscription keeps
// later clicks off a destroyed component.
void GameButton::OnDestroy() {
  action = nullptr;
  click_.Reset();
}

void GameButton::HandleButton() {
  if (isVibro && Game::vibro) Game::vibro->PlayLite();
  if (sfx) sfx->Play();
  if (action) action();
}

}  // namespace klonkaro
