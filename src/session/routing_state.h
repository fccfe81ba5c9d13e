#pragma once
// Which campaign level or stage mode the next scene load starts: written by a mode change before
// the reload, read by the boot routine after it. No level and no stage mode is the hub title.

#include "session/game_mode_type.h"
#include "session/session.h"

namespace klonkaro {

struct RoutingState {
  int levelIndex = -1;
  // Hub, Survival or Arena; None while a campaign level or the title is selected.
  GameModeType selectedStageMode = GameModeType::None;

  static RoutingState& Get() { return Session::Of<RoutingState>(); }
  bool IsTitle() const { return levelIndex < 0 && selectedStageMode == GameModeType::None; }
  bool IsStageModeSelected() const { return selectedStageMode != GameModeType::None; }
  bool IsSurvivalSelected() const { return selectedStageMode == GameModeType::Survival; }
  // A campaign level (or, below 0, the title); clears the selected stage mode.
  void SetLevelIndex(int value) {
    levelIndex = value;
    selectedStageMode = GameModeType::None;
  }
};

}  // namespace klonkaro
