#pragma once
// Measures how far down the screen the HUD's top pieces reach (the lowest bottom of those shown)
// and hands it to the current camera border, which frames the play area below. It follows the
// layout, so screen size, orientation and safe-area insets come with it.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

namespace ui {
class RectTransform;
}

class HudBand final : public Component {
 public:
  std::vector<Ref<ui::RectTransform>> pieces;

  void Reflect(Visitor& v) override;
  void Update() override;
};

}  // namespace klonkaro
