#pragma once
// The modes the routing starts: the campaign's pack, the stage modes and survival, over the
// routing state that outlives scene reloads (RoutingState). One per process: a second copy
// arriving with a reloaded scene destroys itself.

#include "arena/arena_rules.h"
#include "platform/engine/component.h"
#include "session/container_type.h"
#include "session/routing_state.h"

namespace klonkaro {

class LevelPack;
class ScoreManager;
class StageGameMode;
class SurvivalManager;

class GameModesController final : public Component {
 public:
  Ref<LevelPack> levelsPack;
  Ref<SurvivalManager> survivalManager;
  Ref<StageGameMode> hub;
  Ref<StageGameMode> survival;
  Ref<StageGameMode> arena;
  Ref<ScoreManager> arenaScore;  // the league and two-player matches' score table settings

  static int CurrentLevelIndex() { return RoutingState::Get().levelIndex; }
  bool IsTitle() const { return RoutingState::Get().IsTitle(); }
  bool IsPackFinished() const;
  bool IsStageModeSelected() const { return RoutingState::Get().IsStageModeSelected(); }
  bool IsSurvivalSelected() const { return RoutingState::Get().IsSurvivalSelected(); }
  StageGameMode* selectedStageMode() const;

  // Also clears the selected stage mode.
  void SetLevelIndex(int value);
  // False when the level index is outside the pack (nothing is loaded).
  bool LoadCurrentLevel();
  void StartSelectedStageMode();
  void SetSurvival() { RoutingState::Get().selectedStageMode = GameModeType::Survival; }
  void SetArena() { RoutingState::Get().selectedStageMode = GameModeType::Arena; }
  void SetHub() { RoutingState::Get().selectedStageMode = GameModeType::Hub; }

  // The rules of the next arena match: one record for the process, filled by the rule options.
  ArenaRules& arenaRules() const { return ArenaRules::Get(); }

  // The progress shown on a mode's menu entry, 0..1 whatever the store holds: completed campaign
  // levels, the player's height in the league (1 at the top), best waves over all waves of the
  // survival worlds.
  float GetProgress01(ContainerType progressType) const;
  bool LevelsNotPlayed() const { return GetProgress01(ContainerType::Levels) < 1; }

  void Reflect(Visitor& v) override;
  void Awake() override;

 private:
  float ProgressRatio(ContainerType progressType) const;
};

}  // namespace klonkaro
