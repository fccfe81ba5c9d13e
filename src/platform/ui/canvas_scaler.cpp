/*
 * Works out one scale factor from the screen size and the settings, falling back to 1 when no
 * usable factor results.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/reflect.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFor(Vector2 screen) const {
  float scale = scaleFactor;
  if (uiScaleMode == ScaleMode::kScaleWithScreenSize) {
    // A zero or negative size has no usable logarithm.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    // Screen 1600×600 against 800×600 gives logs 1 and 0; a match of 0.5 yields 2^0.5, about 1.41.
    scale = std::exp2(mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
  }
  return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

void CanvasScaler::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("uiScaleMode", uiScaleMode);
  v.Field("scaleFactor", scaleFactor);
  v.Field("referenceResolution", referenceResolution);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace klonkaro::ui
