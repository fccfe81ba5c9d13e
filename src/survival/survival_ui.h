#pragma once
// The survival menu: the selected world's card between its neighbours', the buttons that step
// through the worlds, and the start of a run. Opening it selects the first world not yet cleared
// in full; a locked world can be looked at but not started.

#include "platform/engine/component.h"

namespace klonkaro {

class GameButton;
class SurvivalPreview;

class SurvivalUI final : public Component {
 public:
  Ref<GameButton> activateButton;
  Ref<GameObject> upgradeContainer;
  Ref<GameObject> upgradeLocked;  // shown until a run has been finished once
  Ref<SurvivalPreview> currentPreview;
  Ref<SurvivalPreview> nextWorld;
  Ref<SurvivalPreview> prevWorld;
  Ref<GameButton> selectNext;
  Ref<GameButton> selectPrev;

  void Start() override;
  void OnEnable() override;
  void Reflect(Visitor& v) override;

 private:
  void SelectPrevWorld();
  void SelectNextWorld();
  void UpdateWorlds();
  void ActivateArena();
  static int WorldCount();
};

}  // namespace klonkaro
