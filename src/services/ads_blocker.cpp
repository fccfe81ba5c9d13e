/*
 * FadeIn and FadeOut share one routine that switches the canvas group's input and fades its alpha
 * to 1 or 0.
 */
#include "services/ads_blocker.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(AdsBlocker);

void AdsBlocker::Reflect(Visitor& v) {
  v.Field("canvasGroup", canvasGroup);
}

void AdsBlocker::FadeIn(float duration) {
  Fade(true, duration);
}

void AdsBlocker::FadeOut(float duration) {
  Fade(false, duration);
}

void AdsBlocker::Fade(bool in, float duration) {
  if (!canvasGroup) return;
  // A fade still running toward the other end is stopped first, or both would drive the same
  // alpha.
  Tween::Kill(*canvasGroup);
  // Input changes before the fade has run, so a group fading out already lets clicks through.
  canvasGroup->interactable = in;
  canvasGroup->blocksRaycasts = in;
  ui::FadeAlpha(*canvasGroup, in ? 1.0f : 0.0f, duration).SetRealtime();
}

}  // namespace klonkaro
