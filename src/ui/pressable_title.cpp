/*
 * Each press drops the title to 0.8 of full scale at once and lets a one-second elastic tween
 * bring it back to 1, with sound and vibration where they are present.
 */
#include "ui/pressable_title.h"

#include "feedback/vibro_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "session/game.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(PressableTitle);

void PressableTitle::Reflect(Visitor& v) {
  v.Field("sfx", sfx);
}

void PressableTitle::OnPointerDown(const PointerEventData&) {
  Transform& t = transform();
  // Quick presses restart the spring instead of stacking tweens on one scale.
  Tween::Kill(t);
  t.SetLocalScale({0.8f, 0.8f, 0.8f});
  Tween::Scale(t, 1.0f, 1.0f).SetEase(Ease::OutElastic);
  if (sfx) sfx->Play();
  if (Game::vibro) Game::vibro->PlayLite();
}

}  // namespace klonkaro
