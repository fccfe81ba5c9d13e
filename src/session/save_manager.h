#pragma once
// The game's saved progress, read and written straight through the store (no state of its own,
// so a value written by any owner is seen by the next read). Every setter marked "flushes" saves
// the store at once; the others stay in memory until the next flush or the end of the process.
//
// Encodings: booleans are integers (only 1 reads as true), date-times are decimal tick counts in
// strings (see DateTime), numbered keys hold plain decimal digits, level keys are appended as
// they are ("best_timer_" + "Level07").

#include <string>
#include <string_view>

#include "platform/core/date_time.h"
#include "platform/engine/component.h"

namespace klonkaro {

class SaveManager final : public Component {
 public:
  static constexpr const char* kCoinsKey = "coins";
  static constexpr const char* kCoinsFreeNextTimeKey = "coins_free_next_time";
  static constexpr const char* kCompletedLevelsKey = "completed_levels";
  static constexpr const char* kLevelPlayedKey = "level_played_";
  static constexpr const char* kPlayerTimerKey = "player_timer_";
  static constexpr const char* kBestTimerKey = "best_timer_";
  static constexpr const char* kSurvivalIndexKey = "survival_index";
  static constexpr const char* kSurvivalMaxKey = "survival_max_";
  static constexpr const char* kSurvivalUpgradeKey = "survival_upgrade_";
  static constexpr const char* kSurvivalPlayedKey = "survival_played";
  static constexpr const char* kPlayerScoreKey = "player_score_";
  static constexpr const char* kArenaPlayedKey = "arena_played";
  static constexpr const char* kLeagueUnlockedKey = "league_unlocked";
  static constexpr const char* kSoundEnabledKey = "sounds_enabled";
  static constexpr const char* kVibroEnabledKey = "vibro_enabled";

  void Awake() override;

  int CompletedLevels() const;
  void SetCompletedLevels(int value);  // flushes
  int CurrentSurvivalIndex() const;
  void SetCurrentSurvivalIndex(int value);  // flushes
  int GetMaxSurvival(int stageIndex) const;
  void SetMaxSurvival(int stageIndex, int value);  // flushes
  float GetBestTimer(std::string_view levelKey, float defaultBest) const;
  void SetBestTimer(std::string_view levelKey, float seconds);  // flushes
  float GetPlayerTimer(std::string_view levelKey) const;
  void SetPlayerTimer(std::string_view levelKey, float seconds);  // flushes
  int GetSurvivalUpgradeLevel(int index) const;
  void SetSurvivalUpgradeLevel(int index, int level);  // flushes
  int LevelPlayedTimes(std::string_view levelKey) const;
  void LevelPlayed(std::string_view levelKey);  // flushes

  // No flush.
  static void SaveTime(std::string_view key, DateTime value);
  // An absent key is created with the default. A stored value that is not a tick count is
  // reported with an error line and replaced by the default (the game itself only stores what
  // SaveTime wrote).
  static DateTime LoadTime(std::string_view key, DateTime defaultValue);
  static void SaveBool(std::string_view key, bool value);  // no flush
  // An absent key is created with the default.
  static bool LoadBool(std::string_view key, bool defaultValue);

  static std::string NumberedKey(std::string_view prefix, int number);
};

}  // namespace klonkaro
