/*
 * Moves the object's rect down for as long as a coin count lasts, then chains a delayed bounce
 * back to height 0.
 */
#include "economy/jump_on_coin_update.h"

#include "economy/coins_panel.h"
#include "platform/engine/component_registry.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(JumpOnCoinUpdate);

void JumpOnCoinUpdate::Awake() {
  jump_ = CoinsPanel::OnUpdateTweenStarted.Subscribe([this](float duration) { Jump(duration); });
}

void JumpOnCoinUpdate::Jump(float duration) {
  if (!rt_) rt_ = GetComponent<ui::RectTransform>();
  if (!rt_) return;
  // A new count can start in mid-hop; the running tween goes first, so that two do not drive the
  // same rect.
  Tween::Kill(*rt_);
  ui::MoveAnchoredY(*rt_, -4, duration).SetRealtime().OnComplete([this] { JumpBack(); });
}

void JumpOnCoinUpdate::JumpBack() {
  if (rt_) ui::MoveAnchoredY(*rt_, 0, 0.4f).SetEase(Ease::OutBounce).SetDelay(0.1f).SetRealtime();
}

}  // namespace klonkaro
