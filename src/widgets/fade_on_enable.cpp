/*
 * Plays a delayed alpha fade on each enable, on the canvas group found in Awake, and can
 * deactivate the object when the fade ends.
 */
#include "widgets/fade_on_enable.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(FadeOnEnable);

void FadeOnEnable::Reflect(Visitor& v) {
  v.Field("endFadeValue", endFadeValue);
  v.Field("fadeDuration", fadeDuration);
  v.Field("fadeDelay", fadeDelay);
  v.Field("hideOnEnd", hideOnEnd);
}

void FadeOnEnable::Awake() {
  canvasGroup_ = GetComponent<ui::CanvasGroup>();
}

void FadeOnEnable::OnEnable() {
  ui::CanvasGroup* group = canvasGroup_.get();
  if (!group) return;
  // A fade left over from an earlier enable would otherwise go on changing alpha against the new
  // one.
  Tween::Kill(*group);
  group->alpha = 1;
  // The tween may outlast this component, so its callback checks a Ref instead of using a bare
  // this.
  Ref<FadeOnEnable> self = this;
  ui::FadeAlpha(*group, endFadeValue, fadeDuration).SetDelay(fadeDelay).OnComplete([self] {
    if (self && self->hideOnEnd) self->gameObject().SetActive(false);
  });
}

void FadeOnEnable::ForceFade() {
  gameObject().SetActive(false);
  gameObject().SetActive(true);
}

}  // namespace klonkaro
