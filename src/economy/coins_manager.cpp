/*
 * Keeps the coin balance in memory and in the store. Awake reads it, Change updates and saves it,
 * and TrySpend goes through Change once the price is covered.
 */
#include "economy/coins_manager.h"

#include <algorithm>
#include <limits>

#include "economy/coins_screen.h"
#include "platform/core/composite_format.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/store/prefs.h"
#include "session/game.h"
#include "session/save_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(CoinsManager);

void CoinsManager::Awake() {
  Game::coins = this;
  // A balance below 0 (an edited store) reads as 0.
  value_ = std::max(0, Prefs::store().GetInt(SaveManager::kCoinsKey, 0));
}

void CoinsManager::Change(int diff) {
  if (diff == 0) return;
  // Summed wide so a huge payment saturates instead of wrapping.
  const int64_t sum = static_cast<int64_t>(value_) + diff;
  // 2,147,483,600 plus 100 stops at 2,147,483,647, and 30 minus 50 stops at 0.
  value_ = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
  Log::Info("Coins updated: " + std::to_string(value_));
  KeyValueStore& store = Prefs::store();
  store.SetInt(SaveManager::kCoinsKey, value_);
  store.Save();
  // Raised last, so a listener that reads Value finds the new balance.
  onChanged_.Raise();
}

bool CoinsManager::TrySpend(int price) {
  // A price equal to the balance is paid and leaves 0.
  if (value_ < price) {
    if (CoinsScreen* screen = CoinsScreen::current.get()) screen->Open(price);
    return false;
  }
  Change(-price);
  return true;
}

std::string CoinsManager::GetText(int amount) {
  return CompositeFormat::Format("{0:N0}", amount);
}

}  // namespace klonkaro
