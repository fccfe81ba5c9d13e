/*
 * Places children in a row or column, with one set of code serving both directions through an axis
 * index: 0 for x, 1 for y. RefreshLayout gathers everything the result depends on and stops if
 * nothing changed; otherwise Arrange places the children on each axis. ChildSizes gives one
 * child's needs and TotalSizes adds them up, both for Arrange and as the group's own size.
 */
#include "platform/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "platform/core/mathf.h"
#include "platform/engine/reflect.h"
#include "platform/ui/rect_transform.h"

namespace klonkaro::ui {

namespace {
float Axis(Vector2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
void SetAxis(Vector2& v, int axis, float value) {
  (axis == 0 ? v.x : v.y) = value;
}

// Anchors the child to the parent's left (x) or top (y) edge, `pos` in from it, `size` long.
void Place(RectTransform& child, int axis, float pos, float size) {
  // Edits copies and sets only the properties that differ, so a child already in place is left
  // alone.
  Vector2 amin = child.anchorMin(), amax = child.anchorMax(), at = child.anchoredPosition(),
          sd = child.sizeDelta();
  const float edge = axis == 0 ? 0.0f : 1.0f;
  SetAxis(amin, axis, edge);
  SetAxis(amax, axis, edge);
  SetAxis(sd, axis, size);
  // The anchored position refers to the pivot, so the pivot's share of the size is added. With pos
  // 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30, as y runs up from the top edge.
  SetAxis(at, axis, axis == 0 ? pos + size * child.pivot().x : -pos - size * (1 - child.pivot().y));
  if (!(amin == child.anchorMin())) child.SetAnchorMin(amin);
  if (!(amax == child.anchorMax())) child.SetAnchorMax(amax);
  if (!(sd == child.sizeDelta())) child.SetSizeDelta(sd);
  if (!(at == child.anchoredPosition())) child.SetAnchoredPosition(at);
}
}  // namespace

void RectOffset::Reflect(Visitor& v) {
  v.Field("left", left);
  v.Field("right", right);
  v.Field("top", top);
  v.Field("bottom", bottom);
}

float HorizontalOrVerticalLayoutGroup::Alignment(int axis) const {
  int a = static_cast<int>(childAlignment);
  // The value is read as a 3 by 3 grid, row by row: 5 is column 2 and row 1, giving 1 across and
  // 0.5 down.
  return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  LayoutSizes s;
  if (control) {
    s = LayoutRebuilder::SizesOf(child, axis);
  } else {
    // A child whose size is not controlled counts with its current size, so it can neither shrink
    // nor grow.
    s.min = s.preferred = Axis(child.rect().size(), axis);
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::TotalSizes(int axis) const {
  const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  const bool along = (axis == 1) == isVertical();
  auto* self = RectTransform::Of(gameObject());
  if (!self) return {};
  // A buffer of its own, because Arrange calls this method and then walks children_.
  std::vector<RectTransform*>& children = sizing_;
  LayoutRebuilder::LayoutChildren(*self, children);
  LayoutSizes total{pad, pad, 0};
  for (const RectTransform* child : children) {
    LayoutSizes s = ChildSizes(*child, axis);
    if (along) {
      // Along the axis each child brings its spacing, and one is taken off at the end: padding 20,
      // three children of 50 and spacing 5 make 20 + 165 - 5 = 180. Across it, the largest child
      // decides.
      total.min += s.min + spacing;
      total.preferred += s.preferred + spacing;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min + pad);
      total.preferred = std::max(total.preferred, s.preferred + pad);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  if (along && !children.empty()) {
    total.min -= spacing;
    total.preferred -= spacing;
  }
  total.preferred = std::max(total.preferred, total.min);
  return total;
}

void HorizontalOrVerticalLayoutGroup::RefreshLayout(bool force) {
  auto* self = RectTransform::Of(gameObject());
  if (!self) return;
  LayoutRebuilder::LayoutChildren(*self, children_);
  // scratch_ becomes a flat record of all inputs: own size, settings, and each child's sizes and
  // pivot. A new setting that affects placement must be added here, or changing it alone will not
  // trigger a new arrangement.
  scratch_.clear();
  scratchChildren_.assign(children_.begin(), children_.end());
  Vector2 size = self->rect().size();
  scratch_.insert(scratch_.end(),
                  {size.x, size.y, padding.left, padding.right, padding.top, padding.bottom, spacing,
                   static_cast<float>(childAlignment), float(childControlWidth), float(childControlHeight),
                   float(childForceExpandWidth), float(childForceExpandHeight), float(reverseArrangement)});
  for (const RectTransform* child : children_) {
    for (int axis = 0; axis < 2; ++axis) {
      LayoutSizes s = ChildSizes(*child, axis);
      scratch_.insert(scratch_.end(), {s.min, s.preferred, s.flexible});
    }
    scratch_.insert(scratch_.end(), {child->pivot().x, child->pivot().y});
  }
  // The child list is compared too, since swapping two children of equal size leaves the numbers
  // the same.
  if (!force && scratch_ == inputs_ && scratchChildren_ == inputChildren_) return;
  // Swapping keeps both buffers' storage for the next refresh.
  inputs_.swap(scratch_);
  inputChildren_.swap(scratchChildren_);
  // Arrange asks for the child sizes again, so the vertical pass measures children whose new
  // widths are already set.
  Arrange(*self, 0);
  Arrange(*self, 1);
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self, int axis) {
  const float size = Axis(self.rect().size(), axis);
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  const float start = axis == 0 ? padding.left : padding.top;
  const float align = Alignment(axis);
  const bool along = (axis == 1) == isVertical();

  if (!along) {
    const float inner = size - pad;
    for (RectTransform* child : children_) {
      LayoutSizes s = ChildSizes(*child, axis);
      // With inner 100, minimum 20 and preferred 60, a child gets 60, or the full 100 if it is
      // flexible. The minimum wins even when it exceeds inner, and the child then overflows.
      float space = mathf::Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      float pos = start + (inner - space) * align;
      if (control) {
        Place(*child, axis, pos, space);
      } else {
        float own = Axis(child->rect().size(), axis);
        Place(*child, axis, pos + (space - own) * align, own);
      }
    }
    return;
  }

  const LayoutSizes total = TotalSizes(axis);
  float pos = start;
  float flexibleShare = 0;
  const float surplus = size - total.preferred;
  if (surplus > 0) {
    // With nothing flexible, the whole run of children moves by the alignment. Otherwise the
    // surplus is shared out: 120 spare over a flexible total of 3 gives 40 per unit.
    if (total.flexible == 0) {
      pos = start + surplus * align;
    } else {
      flexibleShare = surplus / total.flexible;
    }
  }
  float shrink = 0;
  // Finds how far the children can go from minimum to preferred: size 150 between totals of 100
  // and 200 gives 0.5. Equal totals would divide by zero, so the factor stays 0 and children start
  // from their minimum.
  if (total.min != total.preferred)
    shrink = mathf::Clamp01((size - total.min) / (total.preferred - total.min));
  const size_t n = children_.size();
  for (size_t i = 0; i < n; ++i) {
    RectTransform* child = children_[reverseArrangement ? n - 1 - i : i];
    LayoutSizes s = ChildSizes(*child, axis);
    float length = mathf::LerpUnclamped(s.min, s.preferred, shrink) + s.flexible * flexibleShare;
    if (control) {
      Place(*child, axis, pos, length);
    } else {
      float own = Axis(child->rect().size(), axis);
      // An uncontrolled child keeps its own length and is aligned inside its slot.
      Place(*child, axis, pos + (length - own) * align, own);
    }
    // Advances by the slot, not the child's own length, so the slots add up to the computed total.
    pos += length + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::Reflect(Visitor& v) {
  LayoutController::Reflect(v);
  v.Field("padding", padding);
  v.Field("spacing", spacing);
  v.Field("childAlignment", childAlignment);
  v.Field("childControlWidth", childControlWidth);
  v.Field("childControlHeight", childControlHeight);
  v.Field("childForceExpandWidth", childForceExpandWidth);
  v.Field("childForceExpandHeight", childForceExpandHeight);
  v.Field("reverseArrangement", reverseArrangement);
}

}  // namespace klonkaro::ui
