#pragma once
// The wave bar of the survival HUD: the share of the wave in progress knocked out, a quick fill
// and a delayed one behind it, and the numbers of this wave and the next.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/current.h"

namespace klonkaro {

class LabelUI;
class SurvivalSpawner;
namespace ui {
class Image;
}

class WaveUI final : public Component {
 public:
  static inline Current<WaveUI> current;

  Ref<ui::Image> fillTempBar;
  Ref<ui::Image> fillBar;
  Ref<LabelUI> nextLevelLabel;     // optional
  Ref<LabelUI> currentLevelLabel;  // optional
  Ref<GameObject> full;

  void UpdateValues();

  void Awake() override { current.Set(*this); }
  void Start() override;
  void Reflect(Visitor& v) override;

 private:
  Routine Attach();
  void SetFill(float fill, bool instant);
  static SurvivalSpawner* Stage();

  Subscription countUpdated_;
};

}  // namespace klonkaro
