#pragma once
// A mode's completion on its menu button: a percentage and a fill bar.

#include "platform/engine/component.h"
#include "ui/game_modes_ui.h"

namespace klonkaro {

namespace ui {
class Image;
}
class LabelUI;

class GameModeProgress final : public Component {
 public:
  Ref<LabelUI> progressLabel;
  Ref<ui::Image> progressBar;
  GameModesUI::ContainerType progressType = GameModesUI::ContainerType::Levels;

  // Leaves label and bar as they are when there is no modes controller to ask.
  void UpdateProgress();

  void Reflect(Visitor& v) override;
  void Start() override;
  void OnEnable() override;
};

}  // namespace klonkaro
