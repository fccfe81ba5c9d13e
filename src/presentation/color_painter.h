#pragma once
// One recolourable part of a figure (its skin, hair, outline or clothing): the sprite and the line
// on its own object, recoloured together by the figure's LayerPainter of the same layer.

#include <cstdint>

#include "platform/core/color.h"
#include "platform/core/enum_names.h"
#include "platform/engine/component.h"

namespace klonkaro {

enum class ColorLayer : int32_t { MainSkin = 10, Hair = 50, Outline = 100, Clothing = 200, Clothing2 = 220 };
KLONKARO_ENUM_NAMES(ColorLayer, MainSkin, Hair, Outline, Clothing, Clothing2)

class ColorPainter final : public Component {
 public:
  ColorLayer layer = ColorLayer::MainSkin;

  // The sprite's colour and both colours of the line, whichever of them its object has.
  void ApplyColor(Color c);
  // Switches the drawing of that sprite and line, not this component.
  void SetDrawing(bool drawn);

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
