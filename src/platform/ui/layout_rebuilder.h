#pragma once
// Layout queries and the immediate rebuild.
//
// The sizes of an object for layout, per axis (0 = width, 1 = height), canvas units: a nested
// layout group's sizes from its children, else a Text's preferred size, else zero; a
// LayoutElement's non-negative values override them. Preferred is never below min.

#include <vector>

namespace klonkaro::ui {

class RectTransform;

struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

class LayoutRebuilder {
 public:
  // Lays out `rect` and everything below it now, whatever changed (fitters, then groups, parents
  // first), so positions and sizes can be read right after changing the content.
  static void ForceRebuildLayoutImmediate(RectTransform& rect);

  static LayoutSizes SizesOf(const RectTransform& rect, int axis);
  // Active children that take part in their parent's layout, in sibling order.
  static void LayoutChildren(const RectTransform& parent, std::vector<RectTransform*>& out);
};

}  // namespace klonkaro::ui
