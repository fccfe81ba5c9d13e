#pragma once
// The campaign: an ordered list of levels, each a template resource instantiated into the scene.
// For now it loads levels; results and records come with the campaign.

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace klonkaro {

class LevelPack final : public Component {
 public:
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
    void Reflect(Visitor& v);
  };

  std::vector<Level> levels;

  int count() const { return static_cast<int>(levels.size()); }
  // Instantiates the level's template. An index outside the pack (a stale or edited store)
  // loads nothing and reports it, so the caller can fall back to the title.
  bool LoadLevel(int levelIndex);
  int loadedIndex() const { return loadedIndex_; }

  void Reflect(Visitor& v) override;

 private:
  int loadedIndex_ = -1;
};

}  // namespace klonkaro
