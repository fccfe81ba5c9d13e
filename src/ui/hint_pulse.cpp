/*
 * Runs up to two endless back-and-forth tweens while enabled, one on scale and one on position.
 * Rest stops both and restores the resting pose, before each start and on disabling.
 */
#include "ui/hint_pulse.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(HintPulse);

void HintPulse::Reflect(Visitor& v) {
  v.Field("scale", scale);
  v.Field("move", move);
  v.Field("duration", duration);
  v.Field("delay", delay);
}

void HintPulse::OnEnable() {
  if (!rt_) rt_ = GetComponent<ui::RectTransform>();
  // Taken only once, before the first tween moves the rectangle, so repeated enabling can't shift
  // the resting place.
  if (!hasRest_ && rt_) {
    restPosition_ = rt_->anchoredPosition();
    hasRest_ = true;
  }
  Rest();
  Transform& t = transform();
  if (scale != 1) {
    // Yoyo plays every second loop backwards: with a duration of 0.5, out and back takes one
    // second.
    Tween::Scale(t, scale, duration).SetEase(Ease::InOutSine).SetDelay(delay).SetLoops(-1, LoopType::Yoyo);
  }
  if (ui::RectTransform* rt = rt_.get(); rt && (move.x != 0 || move.y != 0)) {
    const Vector2 to = restPosition_ + move;
    ui::MoveAnchored(*rt, to, duration).SetEase(Ease::InOutSine).SetDelay(delay).SetLoops(-1, LoopType::Yoyo);
  }
}

void HintPulse::OnDisable() {
  Rest();
}

void HintPulse::Rest() {
  // Killed first, or a running tween could overwrite the restored scale.
  Tween::Kill(transform());
  transform().SetLocalScale({1, 1, 1});
  if (ui::RectTransform* rt = rt_.get(); rt && hasRest_) {
    Tween::Kill(*rt);
    rt->SetAnchoredPosition(restPosition_);
  }
}

}  // namespace klonkaro
