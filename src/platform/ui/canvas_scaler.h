#pragma once
// Picks its Canvas's scale factor so one layout fits every screen. With kScaleWithScreenSize the
// factor blends the width ratio and the height ratio to the reference resolution in log space:
// matchWidthOrHeight 0 follows the width, 1 the height, 0.5 the geometric mean of both; so a
// layout made for 1920×1080 keeps its proportions on 4:3, 1:1 and portrait phones as the match
// dictates. kConstantPixelSize uses scaleFactor as it is.

#include "platform/core/enum_names.h"
#include "platform/core/vector2.h"
#include "platform/engine/component.h"

namespace klonkaro::ui {

class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { kConstantPixelSize, kScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::kScaleWithScreenSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;

  // The factor for a screen of that many pixels; never zero or negative (a degenerate screen or
  // reference gives 1).
  float ScaleFor(Vector2 screenPixels) const;

  void Reflect(Visitor& v) override;
};
KLONKARO_ENUM_NAMES(CanvasScaler::ScaleMode, kConstantPixelSize, kScaleWithScreenSize)

}  // namespace klonkaro::ui
