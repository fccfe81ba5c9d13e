#pragma once
// One world's card in the survival menu: its number, the normal and boss waves cleared out of its
// own, a progress bar, and a lock while the world before it is not cleared in full.

#include "platform/engine/component.h"

namespace klonkaro {

class LabelUI;
namespace ui {
class Button;
class Image;
}  // namespace ui

class SurvivalPreview final : public Component {
 public:
  Ref<LabelUI> titleLabel;
  Ref<LabelUI> wavesLabel;
  Ref<LabelUI> bossesLabel;
  Ref<ui::Image> progressBar;
  Ref<ui::Button> button;
  Ref<GameObject> lockedState;

  void SetIndex(int index);
  // World 0 is always open; a later one once every wave of the world before it was cleared.
  static bool IsLocked(int index);

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
