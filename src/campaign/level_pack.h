#pragma once
// The campaign: an ordered list of levels, each a template resource instantiated into the scene,
// and the records a finished fight leaves (play count, completed levels, the player's and the
// best time) before the result screen opens.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/current.h"

namespace klonkaro {

class LevelPack final : public Component {
  static inline Event<> onLevelWon_;

 public:
  static inline Current<LevelPack> current;
  // After a won level's records are stored and its result opened.
  static inline EventSink<>& OnLevelWon = onLevelWon_;

  struct Level {
    std::string resourceName;  // template under resources/, also the level's key in saved records
    float bestTimer = 0;       // the master time
    std::string chapterName;   // set on the first level of each chapter
    bool isBoss = false;
    bool isBonus = false;

    float MasterTimer() const { return bestTimer; }
    const std::string& LevelKey() const { return resourceName; }
    // The stored best time, the master time when none is stored.
    float GetBestTimer() const;
    int PlayedTimes() const;
    // The player's fastest completion, 0 when never completed.
    float PlayerTimer() const;
    // Completed at or under the stored best time.
    bool IsMastered() const;
    // Back to the master time as best and no player time.
    void ResetSavedTimer() const;
    void Reflect(Visitor& v);
  };

  std::vector<Level> levels;

  int count() const { return static_cast<int>(levels.size()); }
  // Instantiates the level's template. An index outside the pack (a stale or edited store) or a
  // missing template loads nothing and reports it, so the caller can fall back to the title.
  bool LoadLevel(int levelIndex);
  int loadedIndex() const { return loadedIndex_; }
  // Records the end of the loaded level's fight, slows the end down, then opens the result.
  void ShowLevelResult(bool isWin);
  // The last level of the pack, or the one before a chapter's first level.
  bool IsChapterEnd(int levelIndex) const;

  void Reflect(Visitor& v) override;
  void Awake() override;

 private:
  struct CacheEntry {
    std::string resourceName;
    Ref<GameObject> level;  // none when the resource was missing
    bool found = false;
  };
  // Loaded templates in the order of `levels`, shared by every pack for the process. Refilled
  // only when it no longer matches the pack or its world's templates are gone.
  static inline std::vector<CacheEntry> cache;

  // What a finished fight recorded, for the result that opens after the slow motion.
  struct Outcome {
    bool isWin = false;
    bool isFirstTimePlayed = false;
    bool isFirstTimeCompleted = false;
    bool isMastered = false;
    bool isNewBest = false;
    bool bestIsMaster = false;  // no run has beaten the master time yet
    float timer = 0;
    float best = 0;  // before this run, as the time views show it
  };

  void CacheResources();
  // Counts the play and, on a win, the completion; fills in the first-time flags.
  void RecordPlay(Outcome& outcome);
  void OpenResult(const Outcome& outcome);

  int loadedIndex_ = -1;
};

}  // namespace klonkaro
