/*
 * Reads and writes the player's progress as single values in the shared key-value store, under a
 * fixed key or a prefix joined to a level key or number. The int and float setters flush the store
 * at once, while SaveTime and SaveBool only set the value and leave the flush to a later Save.
 * LoadTime and LoadBool also write: a missing key is filled with the default.
 */
#include "session/save_manager.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/store/prefs.h"
#include "session/game.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SaveManager);

namespace {
KeyValueStore& Store() {
  return Prefs::store();
}
std::string Join(std::string_view prefix, std::string_view key) {
  return std::string(prefix) + std::string(key);
}
// Saves on each call, so the value does not wait for some later flush.
void SetIntAndFlush(const std::string& key, int value) {
  Store().SetInt(key, value);
  Store().Save();
}
void SetFloatAndFlush(const std::string& key, float value) {
  Store().SetFloat(key, value);
  Store().Save();
}
}  // namespace

void SaveManager::Awake() {
  // Assigned without a check, so the instance that wakes last is the one Game::save refers to.
  Game::save = this;
}

std::string SaveManager::NumberedKey(std::string_view prefix, int number) {
  // No separator is added: prefix "wave" with 3 gives "wave3". Changing this form would leave
  // values already saved under the old keys unread.
  return std::string(prefix) + std::to_string(number);
}

int SaveManager::CompletedLevels() const {
  return Store().GetInt(kCompletedLevelsKey, 0);
}
void SaveManager::SetCompletedLevels(int value) {
  SetIntAndFlush(kCompletedLevelsKey, value);
}

int SaveManager::CurrentSurvivalIndex() const {
  return Store().GetInt(kSurvivalIndexKey, 0);
}
void SaveManager::SetCurrentSurvivalIndex(int value) {
  SetIntAndFlush(kSurvivalIndexKey, value);
}

int SaveManager::GetMaxSurvival(int stageIndex) const {
  return Store().GetInt(NumberedKey(kSurvivalMaxKey, stageIndex), 0);
}
void SaveManager::SetMaxSurvival(int stageIndex, int value) {
  SetIntAndFlush(NumberedKey(kSurvivalMaxKey, stageIndex), value);
}

float SaveManager::GetBestTimer(std::string_view levelKey, float defaultBest) const {
  // The default is returned but not stored, unlike in LoadTime.
  return Store().GetFloat(Join(kBestTimerKey, levelKey), defaultBest);
}
void SaveManager::SetBestTimer(std::string_view levelKey, float seconds) {
  // Overwrites whatever is there; the caller must have compared the time with the old best.
  SetFloatAndFlush(Join(kBestTimerKey, levelKey), seconds);
}

float SaveManager::GetPlayerTimer(std::string_view levelKey) const {
  return Store().GetFloat(Join(kPlayerTimerKey, levelKey), 0.0f);
}
void SaveManager::SetPlayerTimer(std::string_view levelKey, float seconds) {
  SetFloatAndFlush(Join(kPlayerTimerKey, levelKey), seconds);
}

int SaveManager::GetSurvivalUpgradeLevel(int index) const {
  // An upgrade never saved reads as level 1, where the other counts start at 0.
  return Store().GetInt(NumberedKey(kSurvivalUpgradeKey, index), 1);
}
void SaveManager::SetSurvivalUpgradeLevel(int index, int level) {
  SetIntAndFlush(NumberedKey(kSurvivalUpgradeKey, index), level);
}

int SaveManager::LevelPlayedTimes(std::string_view levelKey) const {
  return Store().GetInt(Join(kLevelPlayedKey, levelKey), 0);
}
void SaveManager::LevelPlayed(std::string_view levelKey) {
  // Saturates: a count at the int maximum (an edited store) stays there rather than wrapping.
  const int times = LevelPlayedTimes(levelKey);
  SetIntAndFlush(Join(kLevelPlayedKey, levelKey),
                 times == std::numeric_limits<int>::max() ? times : times + 1);
}

void SaveManager::SaveTime(std::string_view key, DateTime value) {
  Store().SetString(key, value.ToTickString());
}

DateTime SaveManager::LoadTime(std::string_view key, DateTime defaultValue) {
  // The first read pins the default. If a caller passes the current time, later reads return that
  // first moment and not a newer one.
  if (!Store().HasKey(key)) {
    SaveTime(key, defaultValue);
    return defaultValue;
  }
  std::string text = Store().GetString(key);
  if (auto t = DateTime::ParseTicks(text)) return *t;
  Log::Error("saved time \"" + std::string(key) + "\" is not a tick count: \"" + text + "\"");
  SaveTime(key, defaultValue);  // reported once, not on every later read
  return defaultValue;
}

void SaveManager::SaveBool(std::string_view key, bool value) {
  Store().SetInt(key, value ? 1 : 0);
}

bool SaveManager::LoadBool(std::string_view key, bool defaultValue) {
  // Only a stored 1 is true; any other number, such as 2, reads as false.
  if (Store().HasKey(key)) return Store().GetInt(key, 0) == 1;
  // Storing the default fixes it: a later call with a different default still gets this one.
  SaveBool(key, defaultValue);
  return defaultValue;
}

}  // namespace klonkaro
