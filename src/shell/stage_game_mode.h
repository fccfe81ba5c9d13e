#pragma once
// A mode that starts by placing a stage in the scene: the hub, survival or the arena.

#include "platform/engine/component.h"

namespace klonkaro {

class LevelPack;
class SurvivalManager;

class StageGameMode final : public Component {
 public:
  Ref<GameObject> target;         // the stage template
  Ref<LevelPack> levelPack;       // not consulted when starting
  Ref<SurvivalManager> survival;  // when set, starts survival instead of target

  void StartStage();

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
