/*
 * Turns anchors, pivot, offset and size into a cached local rectangle and a matrix from local
 * units to pixels. Setters only mark the cache stale; the placement readers go through Ensure,
 * which first brings the parent up to date and then compares versions. A change high in the tree
 * therefore reaches a descendant when that descendant is next read, with no notification sent
 * down. The lookups of neighbouring components and of the parent rectangle keep small caches of
 * their own.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/core/mathf.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(RectTransform);

// The product applies `o` first and this map second, so a child's placement is parent * local.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

std::optional<Affine2> Affine2::Inverse() const {
  float det = a * d - b * c;
  // The determinant is the factor by which areas grow; a uniform scale of 1e-6 already sits at
  // this limit.
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  Affine2 r{d / det, -b / det, -c / det, a / det, 0, 0};
  // The linear part must be inverted first, since the new translation is the old one passed
  // through it and negated. With scale 2 and tx 10, r.a is 0.5 and r.tx is -5, so pixel 10 maps
  // back to 0.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

// Scales along the local axes, then rotates. For 90 degrees and scale (2, 3) the x axis lands on
// (0, 2) and the y axis on (-3, 0).
Affine2 Affine2::RotateScale(float degrees, Vector2 scale) {
  float s = std::sin(degrees * mathf::kDeg2Rad), k = std::cos(degrees * mathf::kDeg2Rad);
  return {k * scale.x, s * scale.x, -s * scale.y, k * scale.y, 0, 0};
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  Touch();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  Touch();
}
void RectTransform::SetPivot(Vector2 v) {
  pivot_ = v;
  Touch();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  Touch();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  Touch();
}

// Size is anchor span plus sizeDelta, so adding the difference between wanted and present size is
// enough. With a span of 300 and a delta of -20 the width is 280; asking for 200 gives a delta of
// -100.
void RectTransform::SetSize(Vector2 size) {
  SetSizeDelta(sizeDelta_ + size - rect().size());
}

RectTransform* RectTransform::Of(const GameObject& go) {
  // A type comparison, much cheaper than dynamic_cast on the hot walks (the class is final),
  // after the Transform, which is always first.
  const auto& components = go.components();
  for (size_t i = 1; i < components.size(); ++i) {
    const Component& component = *components[i];
    if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(components[i].get());
  }
  return nullptr;
}

const UiParts& RectTransform::parts() const {
  const auto& components = gameObject().components();
  const Component* last = components.empty() ? nullptr : components.back().get();
  if (components.size() == partsCount_ && last == partsLast_) return parts_;
  parts_ = {};
  // The first component of each kind wins. The tests are not exclusive: a Text is a Graphic too
  // and can fill both slots.
  for (auto& c : components) {
    Component* p = c.get();
    if (!parts_.canvas) parts_.canvas = dynamic_cast<Canvas*>(p);
    if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(p);
    if (!parts_.text) parts_.text = dynamic_cast<Text*>(p);
    if (!parts_.group) parts_.group = dynamic_cast<CanvasGroup*>(p);
    if (!parts_.mask) parts_.mask = dynamic_cast<RectMask*>(p);
    if (!parts_.layoutElement) parts_.layoutElement = dynamic_cast<LayoutElement*>(p);
    if (!parts_.layoutGroup) parts_.layoutGroup = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(p);
  }
  partsCount_ = components.size();
  partsLast_ = last;
  return parts_;
}

// Looks only at the direct parent: a plain Transform in between ends the chain, even with
// rectangles further up. The component count is part of the key so that a RectTransform added to
// the same parent later is found.
RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  if (!p) return nullptr;
  size_t count = p->gameObject().components().size();
  if (p != parentTransform_ || count != parentComponents_) {
    parentTransform_ = p;
    parentComponents_ = count;
    parentRect_ = Of(p->gameObject());
  }
  return parentRect_;
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  // Does not stop at the first hit, so with nested canvases the topmost one in the chain is
  // returned.
  for (const RectTransform* r = this; r; r = r->parentRect())
    if (Canvas* c = r->parts().canvas) found = c;
  return found;
}

Rect RectTransform::rect() const {
  Ensure();
  return rect_;
}

const Affine2& RectTransform::screenMatrix() const {
  Ensure();
  return matrix_;
}

uint32_t RectTransform::placementVersion() const {
  Ensure();
  return version_;
}

// Recomputes the placement when an input changed. Asking the parent for its version runs the
// parent's own Ensure, so ancestors are settled before this rectangle reads them.
void RectTransform::Ensure() const {
  const RectTransform* parent = parentRect();
  // The object's own canvas counts only without a parent rectangle; a canvas nested under one is
  // laid out like an ordinary rectangle.
  const Canvas* root = parent ? nullptr : parts().canvas;
  const void* key = parent ? static_cast<const void*>(parent) : root;
  uint32_t parentVersion = parent ? parent->placementVersion() : root ? root->frameVersion() : 0;
  uint32_t transformVersion = transform().version();
  if (!dirty_ && key == seenParent_ && parentVersion == seenParentVersion_ &&
      transformVersion == seenTransformVersion_)
    return;

  if (root) {
    Vector2 size = root->size();
    // Local coordinates start at the pivot: a pivot of 0.5 and a size of 100 by 40 put the lower
    // corner at (-50, -20).
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    matrix_ = root->screenFromCanvas() * Affine2::Translate(Vector2::Scale(pivot_, size));
  } else {
    // Reading the parent's fields directly relies on the placementVersion call above having
    // refreshed them.
    Rect pr = parent ? parent->rect_ : Rect{};
    // Example on one axis: a parent spanning -200 to 200 with anchors 0.25 and 0.75 gives lo -100
    // and hi 100. A sizeDelta of 20 makes the size 220, and a pivot of 0.5 puts the pivot at 0
    // plus anchoredPosition.
    Vector2 lo = pr.min() + Vector2::Scale(pr.size(), anchorMin_);
    Vector2 hi = pr.min() + Vector2::Scale(pr.size(), anchorMax_);
    Vector2 size = hi - lo + sizeDelta_;
    Vector2 at = lo + Vector2::Scale(hi - lo, pivot_) + anchoredPosition_;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    Vector3 scale = transform().localScale();
    float angle = transform().localEulerAngles().z;
    Affine2 local = Affine2::Translate(at) * Affine2::RotateScale(angle, {scale.x, scale.y});
    matrix_ = parent ? parent->matrix_ * local : local;
  }
  dirty_ = false;
  seenParent_ = key;
  seenParentVersion_ = parentVersion;
  seenTransformVersion_ = transformVersion;
  // Children compare this number with the one they last saw, so it must change with every
  // recomputation.
  ++version_;
}

Rect RectTransform::screenRect() const {
  Ensure();
  // All four corners are needed: under rotation any of them can be the extreme one, and the flip
  // of y swaps top and bottom.
  Vector2 corners[4] = {matrix_.Apply(rect_.min()), matrix_.Apply({rect_.xMax(), rect_.y}),
                        matrix_.Apply(rect_.max()), matrix_.Apply({rect_.x, rect_.yMax()})};
  Vector2 lo = corners[0], hi = corners[0];
  for (Vector2 p : corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screen) const {
  Ensure();
  auto inverse = matrix_.Inverse();
  if (!inverse) return std::nullopt;
  return inverse->Apply(screen);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  auto local = ScreenToLocal(screen);
  if (!local) return false;
  // Inclusive on every edge, so a rectangle flipped by a negative scale still contains its border.
  return !rect_.empty() && local->x >= rect_.x && local->x <= rect_.xMax() && local->y >= rect_.y &&
         local->y <= rect_.yMax();
}

void RectTransform::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
  v.Field("pivot", pivot_);
  v.Field("anchoredPosition", anchoredPosition_);
  v.Field("sizeDelta", sizeDelta_);
  Touch();  // content may have written the fields
}

}  // namespace klonkaro::ui
