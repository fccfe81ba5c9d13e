/*
 * Begin arms the countdown and hides the close button, Update runs the time down, and on reaching
 * 0 it shows the button and calls onFinished_. The button leads to Close, which removes the card
 * and calls onClosed_.
 */
#include "services/house_advert_card.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "widgets/game_button.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(HouseAdvertCard);

void HouseAdvertCard::Reflect(Visitor& v) {
  v.Field("seconds", seconds);
  v.Field("promotions", promotions);
  v.Field("promotionLabel", promotionLabel);
  v.Field("countdownLabel", countdownLabel);
  v.Field("closeButton", closeButton);
}

void HouseAdvertCard::Begin(std::function<void()> onFinished, std::function<void()> onClosed) {
  onFinished_ = std::move(onFinished);
  onClosed_ = std::move(onClosed);
  remaining_ = seconds;
  if (promotionLabel && !promotions.empty()) {
    promotionLabel->Show(
        promotions[static_cast<size_t>(Random::Range(0, static_cast<int>(promotions.size())))]);
  }
  if (closeButton) closeButton->gameObject().SetActive(false);
  ShowCountdown();
}

void HouseAdvertCard::Detach() {
  onFinished_ = nullptr;
  onClosed_ = nullptr;
}

void HouseAdvertCard::Start() {
  if (closeButton) closeButton->action = [this] { Close(); };
}

void HouseAdvertCard::Update() {
  // Also returns before Begin, since remaining_ starts at 0, and after the end, so the finishing
  // steps below run once for each Begin.
  if (remaining_ <= 0) return;
  remaining_ = std::max(0.0f, remaining_ - Time::unscaledDeltaTime());
  ShowCountdown();
  if (remaining_ > 0) return;
  if (closeButton) closeButton->gameObject().SetActive(true);
  // The member is emptied before the call, so the callback cannot run a second time.
  if (auto finished = std::exchange(onFinished_, nullptr)) finished();
}

void HouseAdvertCard::ShowCountdown() {
  if (!countdownLabel) return;
  countdownLabel->gameObject().SetActive(remaining_ > 0);
  // Rounded up, so 4.2 s left shows 5 and 0.3 s shows 1; the label is hidden by the time the
  // figure would be 0.
  countdownLabel->Show(std::to_string(static_cast<int>(std::ceil(remaining_))));
}

void HouseAdvertCard::Close() {
  // Refuses to close while the countdown runs, even if the action is called with the button
  // hidden.
  if (remaining_ > 0) return;
  world().Destroy(gameObject());
  if (auto closed = std::exchange(onClosed_, nullptr)) closed();
}

}  // namespace klonkaro
