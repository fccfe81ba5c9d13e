/*
 * Loads campaign levels from templates and turns the end of a fight into stored records and a
 * result. LoadLevel sets loadedIndex_, which ShowLevelResult later uses to find the level that was
 * fought. ShowLevelResult compares the run with the old records, stores the new ones and passes an
 * Outcome through a delayed call to OpenResult. The save manager, clock and HUD may be absent, so
 * they are checked before use.
 */
#include "campaign/level_pack.h"

#include "campaign/result_screen.h"
#include "campaign/time_view.h"
#include "campaign/ui_manager.h"
#include "platform/core/composite_format.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/content.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "services/analytics_manager.h"
#include "session/game.h"
#include "session/save_manager.h"
#include "session/time_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LevelPack);

namespace {
constexpr float kWinSlomo = 1.1f;
constexpr float kLossSlomo = 0.5f;
constexpr float kSlomoScale = 0.2f;
}  // namespace

void LevelPack::Level::Reflect(Visitor& v) {
  v.Field("resourceName", resourceName);
  v.Field("bestTimer", bestTimer);
  v.Field("chapterName", chapterName);
  v.Field("isBoss", isBoss);
  v.Field("isBonus", isBonus);
}

float LevelPack::Level::GetBestTimer() const {
  return Game::save ? Game::save->GetBestTimer(resourceName, bestTimer) : bestTimer;
}

int LevelPack::Level::PlayedTimes() const {
  return Game::save ? Game::save->LevelPlayedTimes(resourceName) : 0;
}

float LevelPack::Level::PlayerTimer() const {
  return Game::save ? Game::save->GetPlayerTimer(resourceName) : 0.0f;
}

bool LevelPack::Level::IsMastered() const {
  const float own = PlayerTimer();
  // An own time of 0 means never completed and would pass the comparison, so it is ruled out
  // first. A time equal to the best counts as mastered.
  return own > 0 && own <= GetBestTimer();
}

void LevelPack::Level::ResetSavedTimer() const {
  if (!Game::save) return;
  Game::save->SetBestTimer(resourceName, bestTimer);
  Game::save->SetPlayerTimer(resourceName, 0);
}

void LevelPack::Reflect(Visitor& v) {
  v.Field("levels", levels);
}

void LevelPack::Awake() {
  current.Set(*this);
}

// Keeps one entry per level in pack order, even after a failed load, because LoadLevel uses the
// level index on the cache. An entry that was found but whose template is now gone makes the whole
// cache stale. One that was never found still matches, so a missing resource is not tried again on
// each load.
void LevelPack::CacheResources() {
  bool valid = cache.size() == levels.size();
  for (size_t i = 0; valid && i < cache.size(); ++i)
    valid = cache[i].resourceName == levels[i].resourceName &&
            cache[i].found == static_cast<bool>(cache[i].level);
  if (valid) return;
  cache.clear();
  for (const Level& level : levels) {
    CacheEntry entry{level.resourceName, nullptr, false};
    if (Resources::Exists(level.resourceName)) {
      try {
        entry.level = &Resources::Load(level.resourceName);
        entry.found = true;
      } catch (const ContentError& e) {
        Log::Error(e.what());
      }
    }
    cache.push_back(std::move(entry));
  }
}

bool LevelPack::LoadLevel(int levelIndex) {
  if (levelIndex < 0 || levelIndex >= count()) {
    Log::Error("level " + std::to_string(levelIndex) + " is outside the pack of " + std::to_string(count()));
    return false;
  }
  CacheResources();
  const Level& level = levels[levelIndex];
  GameObject* original = cache[levelIndex].level.get();
  if (!original) {
    Log::Error("level " + std::to_string(levelIndex) + " has no template " + level.resourceName);
    return false;
  }
  // Set only once the template is known to exist, so a failed load keeps the previous index.
  loadedIndex_ = levelIndex;
  GameObject& copy = world().Instantiate(*original);
  copy.SetName(level.resourceName);
  if (UIManager* hud = UIManager::current.get(); hud && hud->timer) hud->timer->UpdateLabel();
  if (Game::time) Game::time->SetBestTimer(level.GetBestTimer());
  return true;
}

// With a chapter name on index 8, index 7 ends its chapter.
bool LevelPack::IsChapterEnd(int levelIndex) const {
  if (levelIndex == count() - 1) return true;
  return levelIndex + 1 >= 0 && levelIndex + 1 < count() && !levels[levelIndex + 1].chapterName.empty();
}

void LevelPack::ShowLevelResult(bool isWin) {
  Log::Info(
      CompositeFormat::Format("played (win {0}): level index {1}", isWin ? "True" : "False", loadedIndex_));
  if (loadedIndex_ < 0 || loadedIndex_ >= count()) return;
  const Level& level = levels[loadedIndex_];
  const float best = level.GetBestTimer();
  float timer = 0;
  if (TimeManager* time = Game::time.get()) {
    time->StopTimer();
    timer = time->GetTimer();
  }
  SaveManager* save = Game::save.get();
  // The old record and best must be read before the new times are stored, as the flags compare the
  // run with them.
  float record = save ? save->GetPlayerTimer(level.LevelKey()) : 0.0f;
  // With best 30 and record 35, a run of 28 masters the level; with record 29 it was mastered
  // before, so the flag stays false.
  bool isMastered = (record > best || record <= 0) && timer <= best;
  const bool isNewBest = isWin && timer < best;
  const bool bestIsMaster = best >= level.MasterTimer();
  if (isWin) {
    if (UIManager* hud = UIManager::current.get(); hud && hud->timer)
      hud->timer->ShowBest(timer, best, isNewBest, false, bestIsMaster);
    if (save && (record <= 0 || timer < record)) save->SetPlayerTimer(level.LevelKey(), timer);
    if (isNewBest && save) save->SetBestTimer(level.LevelKey(), timer);
  }
  // The end is decided: the records are written now, so leaving during the slow motion (the
  // level menu, a closed app) keeps the win; only the result waits for the slow motion.
  Outcome outcome{isWin, false, false, isWin && isMastered, isNewBest, bestIsMaster, timer, best};
  RecordPlay(outcome);
  TimeManager* time = Game::time.get();
  if (!time) return;
  float delay = isWin ? kWinSlomo : kLossSlomo;
  time->DoSlomo(delay, kSlomoScale, nullptr);
  // The pack can be gone when the delay ends, so the call holds a Ref and checks it.
  Ref<LevelPack> self = this;
  time->DelayCall(delay, [self, outcome] {
    if (self) self->OpenResult(outcome);
  });
}

// Relies on ShowLevelResult having checked loadedIndex_. The play count is read before this play
// is added, or no play would be the first.
void LevelPack::RecordPlay(Outcome& outcome) {
  SaveManager* save = Game::save.get();
  if (!save) return;
  const Level& level = levels[loadedIndex_];
  outcome.isFirstTimePlayed = save->LevelPlayedTimes(level.LevelKey()) == 0;
  save->LevelPlayed(level.LevelKey());
  if (!outcome.isWin) return;
  int number = loadedIndex_ + 1;
  // Winning index 4 stores 5; replaying an earlier level leaves the higher count alone and is not
  // tracked again.
  if (save->CompletedLevels() < number) {
    outcome.isFirstTimeCompleted = true;
    save->SetCompletedLevels(number);
    if (auto* anal = Game::analytics.get()) anal->TrackLevelComplete(number);
  }
}

// A win has already updated the HUD timer in ShowLevelResult; a loss does so here. OnLevelWon is
// raised last, when the result is open.
void LevelPack::OpenResult(const Outcome& outcome) {
  if (!outcome.isWin)
    if (UIManager* hud = UIManager::current.get(); hud && hud->timer)
      hud->timer->ShowBest(outcome.timer, outcome.best, false, false, outcome.bestIsMaster);
  if (ResultScreen* result = ResultScreen::current.get()) {
    result->ShowTime(outcome.timer, outcome.best, outcome.isNewBest, outcome.bestIsMaster);
    result->ShowLevelResult(outcome.isWin, outcome.isFirstTimePlayed, outcome.isFirstTimeCompleted,
                            outcome.isMastered);
  }
  if (outcome.isWin) onLevelWon_.Raise();
}

}  // namespace klonkaro
