/*
 * Runs one earning line: Prepare collapses it, then Reveal opens it, starts the count and pays the
 * amount. The tween drives displayedValue_, and UpdateLabel turns that number into text.
 */
#include "campaign/earning_item.h"

#include <algorithm>

#include "economy/coins_manager.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"
#include "session/game.h"
#include "widgets/label_ui.h"
#include "widgets/revealer.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(EarningItem);

namespace {
constexpr float kCountDelay = 0.2f;
}

void EarningItem::Reflect(Visitor& v) {
  v.Field("titleLabel", titleLabel);
  v.Field("coinsLabel", coinsLabel);
  v.Field("amount", amount);
  v.Field("revealer", revealer);
}

void EarningItem::Prepare() {
  if (revealer) revealer->Prepare();
  gameObject().SetActive(true);
}

// An amount of 50 counts for 0.6 s; from 84 up the one-second cap applies.
float EarningItem::CountDuration() const {
  return std::min(static_cast<float>(amount) / 25.0f * 0.3f, 1.0f);
}

Routine EarningItem::Reveal() {
  displayedValue_ = 0;
  if (coinsLabel) coinsLabel->Show("0");
  if (revealer) revealer->DoReveal(0);
  const float duration = CountDuration();
  Tween::Kill(*this);
  Tween::To<int>(
      *this, [this] { return displayedValue_; }, [this](int v) { displayedValue_ = v; }, amount, duration)
      .SetDelay(kCountDelay)
      .SetRealtime()
      .OnUpdate([this] { UpdateLabel(); })
      .OnComplete([this] { UpdateLabel(); });
  // Paid before the wait, so the coins are credited even if the routine is stopped while counting.
  if (CoinsManager* coins = Game::coins.get()) coins->Change(amount);
  // The wait leaves out kCountDelay: for 50 coins the caller resumes at 0.6 s, the count ends at
  // 0.8 s.
  co_await WaitRealtime{duration};
}

void EarningItem::UpdateLabel() {
  if (coinsLabel) coinsLabel->Show("+" + std::to_string(displayedValue_));
}

}  // namespace klonkaro
