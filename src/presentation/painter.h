#pragma once
// Recolours a whole figure: every active sprite and line on or below it, bar those marked with
// IgnorePainter. `color` is the figure's colour; painting with another leaves it as it is.

#include "platform/core/color.h"
#include "platform/engine/component.h"

namespace klonkaro {

class Painter final : public Component {
 public:
  Color color = Color::white();

  void Paint() { PaintColor(color, 0); }
  // changeOrder is added to every painted renderer's drawing order.
  void PaintColor(Color c, int changeOrder);
  // A knocked-out figure: a fifth of the way toward the scene camera's background, drawn behind.
  void Fade();

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
