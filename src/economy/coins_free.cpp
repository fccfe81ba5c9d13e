/*
 * Decides whether the free gift is due and pays it out. One stored time drives it: HasFree
 * compares that time with the clock, Select pays and moves it on, and UpdateState shows either the
 * button or the countdown. The view is refreshed on enabling, on each second tick and after a
 * claim.
 */
#include "economy/coins_free.h"

#include <algorithm>

#include "economy/coins_manager.h"
#include "platform/core/composite_format.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/button.h"
#include "services/notifications_manager.h"
#include "session/game.h"
#include "session/save_manager.h"
#include "session/time_manager.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(CoinsFree);

namespace {
// Kept inside a function so the default clock is built on first use, whatever the order of static
// initialisation.
std::function<DateTime()>& Clock() {
  static std::function<DateTime()> clock = [] { return DateTime::Now(); };
  return clock;
}
}  // namespace

void CoinsFree::SetClock(std::function<DateTime()> clock) {
  Clock() = clock ? std::move(clock) : [] { return DateTime::Now(); };
}

DateTime CoinsFree::Now() {
  return Clock()();
}

void CoinsFree::Reflect(Visitor& v) {
  v.Field("button", button);
  v.Field("timerLabel", timerLabel);
}

// A first launch that builds the coins screen before anyone asked makes the gift due at once.
void CoinsFree::Awake() {
  // Called for storing the default; the returned time is dropped. If HasFree was asked earlier,
  // its time an hour ahead is already stored and stays.
  SaveManager::LoadTime(NextFreeTime, Now());
}

bool CoinsFree::HasFree() {
  const DateTime now = Now();
  const DateTime next = SaveManager::LoadTime(NextFreeTime, now.AddSeconds(minutesStartCooldown * 60.0));
  return next.ticks - now.ticks <= 0;
}

void CoinsFree::Start() {
  if (button) click_ = button->onClick.Subscribe([this] { Select(); });
}

void CoinsFree::OnEnable() {
  UpdateState();
  tick_ = TimeManager::OnSecondTick.Subscribe([this] { UpdateState(); });
}

void CoinsFree::OnDisable() {
  tick_.Reset();
}

void CoinsFree::Select() {
  if (CoinsManager* coins = Game::coins.get()) coins->Change(kGift);
  // Counted from the claim, not from when the gift came due: 480 minutes, or 28,800 seconds, from
  // now.
  const DateTime next = Now().AddSeconds(minutesInterval * 60.0);
  SaveManager::SaveTime(NextFreeTime, next);
  if (NotificationsManager* notif = Game::notif.get()) {
    notif->Schedule("KLONKARO", "Get daily FREE COINS \xF0\x9F\xA5\x8A", next);
  }
  UpdateState();
}

void CoinsFree::UpdateState() {
  const bool free = HasFree();
  if (button) button->gameObject().SetActive(free);
  if (timerLabel) timerLabel->gameObject().SetActive(!free);
  if (free || !timerLabel) return;
  const DateTime now = Now();
  const int64_t left = std::max<int64_t>(0, SaveManager::LoadTime(NextFreeTime, now).ticks - now.ticks);
  // With 28,799 seconds left the label reads 7:59:59. Fractions are cut, so the last part-second
  // reads 0:00:00 while the gift is still waiting.
  const int64_t seconds = left / DateTime::kTicksPerSecond;
  timerLabel->Show(
      CompositeFormat::Format("{0:D1}:{1:D2}:{2:D2}", seconds / 3600, (seconds / 60) % 60, seconds % 60));
}

}  // namespace klonkaro
