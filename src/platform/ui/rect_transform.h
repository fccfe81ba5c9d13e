#pragma once
// The rectangle of a UI object, a component beside its Transform.
//
// Layout is in canvas units with y up, as content is written: anchorMin/anchorMax are fractions of
// the parent's rectangle ((0,0) its bottom-left corner), pivot a fraction of this rectangle,
// anchoredPosition the pivot's offset from the point the anchors pick, sizeDelta what the size adds
// to the span between the anchors. The Transform's local scale (x, y) and z rotation (degrees,
// counter-clockwise) apply about the pivot and carry down to the children; its position is ignored.
//
// The placement on screen is in pixels, origin top-left, y down (the draw list's space):
// screenMatrix() maps this rectangle's local coordinates (units from the pivot, y up) to pixels.
// It is cached and recomputed only when this rectangle's fields, its Transform, its parent's
// placement or the canvas (screen size, scale factor) changed: reading it when nothing changed
// costs a walk up the parents comparing version numbers.
//
// The root rectangle of a Canvas is driven by the canvas: it covers the whole canvas whatever its
// own anchors and size say. A rectangle outside every canvas has an empty parent at the origin.

#include <cstdint>
#include <optional>

#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/engine/component.h"

namespace klonkaro::ui {

// 2-D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  // None when the map squashes the plane (a zero scale).
  std::optional<Affine2> Inverse() const;
  static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 RotateScale(float degrees, Vector2 scale);
};

class Canvas;
class CanvasGroup;
class Graphic;
class HorizontalOrVerticalLayoutGroup;
class LayoutElement;
class RectMask;
class Text;

// The UI components beside a RectTransform (one of each role, as in the usual engines: one
// graphic per object). Found once, and again only when the object's components change, so the
// walks of drawing, hit-testing and layout do not search them every frame.
struct UiParts {
  Canvas* canvas = nullptr;
  Graphic* graphic = nullptr;
  Text* text = nullptr;
  CanvasGroup* group = nullptr;
  RectMask* mask = nullptr;
  LayoutElement* layoutElement = nullptr;
  HorizontalOrVerticalLayoutGroup* layoutGroup = nullptr;
};

class RectTransform final : public Component {
 public:
  // The object's RectTransform, or null.
  static RectTransform* Of(const GameObject& go);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  // Sets the size (units) whatever the anchors, keeping them.
  void SetSize(Vector2 size);

  // Canvas units, relative to the pivot, y up. Negative sizes are kept (they draw nothing).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  const Affine2& screenMatrix() const;
  // Bounding box of the rectangle on screen (pixels, y down).
  Rect screenRect() const;
  bool ContainsScreenPoint(Vector2 screen) const;
  // A screen point in this rectangle's local coordinates; none when the placement is degenerate.
  std::optional<Vector2> ScreenToLocal(Vector2 screen) const;

  RectTransform* parentRect() const;
  // The canvas this rectangle is drawn by (the nearest root canvas above, or its own).
  Canvas* canvas() const;
  // Changes whenever the placement may have changed.
  uint32_t placementVersion() const;

  const UiParts& parts() const;

  void Reflect(Visitor& v) override;

 private:
  void Ensure() const;
  void Touch() { dirty_ = true; }

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};

  mutable bool dirty_ = true;
  mutable const void* seenParent_ = nullptr;
  mutable uint32_t seenParentVersion_ = 0;
  mutable uint32_t seenTransformVersion_ = 0;
  mutable uint32_t version_ = 0;
  mutable Rect rect_;
  mutable Affine2 matrix_;
  mutable const Transform* parentTransform_ = nullptr;
  mutable size_t parentComponents_ = 0;
  mutable RectTransform* parentRect_ = nullptr;
  mutable UiParts parts_;
  mutable size_t partsCount_ = 0;
  mutable const Component* partsLast_ = nullptr;
};

}  // namespace klonkaro::ui
