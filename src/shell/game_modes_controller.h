#pragma once
// The routing state that outlives scene reloads: which campaign level or stage mode the next
// load starts. One per process: a second copy arriving with a reloaded scene destroys itself.

#include "arena/arena_rules.h"
#include "platform/engine/component.h"
#include "shell/game_mode_type.h"
#include "ui/game_modes_ui.h"

namespace klonkaro {

class LevelPack;
class ScoreManager;
class StageGameMode;
class SurvivalManager;

class GameModesController final : public Component {
 public:
  static inline GameModeType currentMode = GameModeType::Hub;

  Ref<LevelPack> levelsPack;
  Ref<SurvivalManager> survivalManager;
  Ref<StageGameMode> hub;
  Ref<StageGameMode> survival;
  Ref<StageGameMode> arena;
  Ref<ScoreManager> arenaScore;  // the league and two-player matches' score table settings

  static int CurrentLevelIndex() { return levelIndex_; }
  bool IsTitle() const { return levelIndex_ < 0 && !selectedStageMode_; }
  bool IsPackFinished() const;
  bool IsStageModeSelected() const { return static_cast<bool>(selectedStageMode_); }
  bool IsSurvivalSelected() const { return selectedStageMode_ && selectedStageMode_ == survival; }
  StageGameMode* selectedStageMode() const { return selectedStageMode_.get(); }

  // Also clears the selected stage mode.
  void SetLevelIndex(int value);
  // False when the level index is outside the pack (nothing is loaded).
  bool LoadCurrentLevel();
  void StartSelectedStageMode();
  void SetSurvival() { selectedStageMode_ = survival; }
  void SetArena() { selectedStageMode_ = arena; }
  void SetHub() { selectedStageMode_ = hub; }
  void SetBall() {}

  // The rules of the next arena match: one record for the process, filled by the rule options.
  ArenaRules& arenaRules() { return arenaRules_; }
  const ArenaRules& arenaRules() const { return arenaRules_; }

  // The progress shown on a mode's menu entry, 0..1: completed campaign levels, the player's
  // height in the league (1 at the top), best waves over all waves of the survival worlds.
  float GetProgress01(GameModesUI::ContainerType progressType) const;
  bool LevelsNotPlayed() const { return GetProgress01(GameModesUI::ContainerType::Levels) < 1; }

  // Back to the state of a fresh process (tests).
  static void ResetRouting() { levelIndex_ = -1; }

  void Reflect(Visitor& v) override;
  void Awake() override;

 private:
  static inline int levelIndex_ = -1;
  Ref<StageGameMode> selectedStageMode_;
  ArenaRules arenaRules_;
};

}  // namespace klonkaro
