#pragma once
// A screen-space overlay: the root of a UI hierarchy, drawn over the world. Canvases draw in order
// of sortingOrder (higher on top; equal orders in the order they were enabled) and are hit-tested
// from the top down. The canvas's own RectTransform covers the whole screen in canvas units: the
// screen size divided by the scale factor, which a CanvasScaler beside it sets (1 without one).
//
// Only a canvas with no RectTransform above it is a root; a canvas nested in another UI
// hierarchy is drawn as part of that hierarchy.

#include <cstdint>

#include "platform/core/vector2.h"
#include "platform/engine/component.h"
#include "platform/ui/rect_transform.h"

namespace klonkaro::ui {

class Canvas final : public Component {
 public:
  int sortingOrder = 0;

  bool isRootCanvas() const;
  float scaleFactor() const { return scaleFactor_; }
  // Canvas units.
  Vector2 size() const { return size_; }
  // Canvas units (origin bottom-left, y up) to screen pixels (origin top-left, y down).
  const Affine2& screenFromCanvas() const { return screenFromCanvas_; }
  // Changes when the size or the scale factor changed.
  uint32_t frameVersion() const { return frameVersion_; }

  // Takes the screen size and the scaler's factor; bumps frameVersion only on a change.
  void Refresh(Vector2 screenPixels);

  void Reflect(Visitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1;
  Vector2 screen_;
  Vector2 size_;
  Affine2 screenFromCanvas_;
  uint32_t frameVersion_ = 0;
};

}  // namespace klonkaro::ui
