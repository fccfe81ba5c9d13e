#pragma once
// The routing state that outlives scene reloads: which campaign level or stage mode the next
// load starts. One per process: a second copy arriving with a reloaded scene destroys itself.

#include "platform/engine/component.h"
#include "shell/game_mode_type.h"
#include "ui/game_modes_ui.h"

namespace klonkaro {

class LevelPack;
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

  // The progress shown on a mode's menu entry, 0..1. The campaign counts completed levels; the
  // arena and survival report 0 until the league and the worlds exist.
  float GetProgress01(GameModesUI::ContainerType progressType) const;
  bool LevelsNotPlayed() const { return GetProgress01(GameModesUI::ContainerType::Levels) < 1; }

  // Back to the state of a fresh process (tests).
  static void ResetRouting() { levelIndex_ = -1; }

  void Reflect(Visitor& v) override;
  void Awake() override;

 private:
  static inline int levelIndex_ = -1;
  Ref<StageGameMode> selectedStageMode_;
};

}  // namespace klonkaro
