#pragma once
// One chapter's grid of level tiles, filled from its sample tile.

#include "campaign/level_pack.h"
#include "platform/engine/component.h"

namespace klonkaro {

class LevelUI;

class LevelsGrid final : public Component {
 public:
  Ref<LevelUI> sample;  // hidden when the grid starts

  // A tile for the level, locked past the first level not yet completed.
  LevelUI* AddLevel(const LevelPack::Level& stage, int index);

  void Start() override;
  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
