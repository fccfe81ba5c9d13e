#pragma once
// Recolours one layer of a figure (say its hair) at once: every ColorPainter of that layer on or
// below it, inactive parts included, so a part shown later already has the figure's colour.

#include "platform/core/color.h"
#include "platform/engine/component.h"
#include "presentation/color_painter.h"

namespace klonkaro {

class LayerPainter final : public Component {
 public:
  Color color = Color::white();
  ColorLayer layer = ColorLayer::MainSkin;

  void Apply();
  // Show or hide the drawing of the layer's parts (the components themselves stay as they are).
  void ShowLayer() { SetLayerDrawn(true); }
  void HideLayer() { SetLayerDrawn(false); }

  void Reflect(Visitor& v) override;

 private:
  void SetLayerDrawn(bool drawn);
};

}  // namespace klonkaro
