#pragma once
// Places the active children of its rectangle in a row or a column, as the usual engines do:
// padding inside the edges, spacing between children, childAlignment placing the block (and each
// child across) when there is room to spare. With childControlWidth/Height the group sets the
// children's sizes from their layout sizes (min, preferred, flexible: see LayoutRebuilder): below
// the total preferred size children shrink toward their min sizes, above it the surplus goes to
// the flexible ones; childForceExpand counts every child as flexible (at least 1). Without
// control, a child keeps its size and only moves. reverseArrangement lays the last child first.
//
// Children are placed by anchoring them to the top-left corner. The group lays out again only
// when an input changed (its own size, its settings, a child's sizes or the set of children):
// checking costs a pass over the children.

#include <vector>

#include "platform/text/text_layout.h"
#include "platform/ui/layout_controller.h"
#include "platform/ui/layout_rebuilder.h"

namespace klonkaro::ui {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  void Reflect(Visitor& v);
};

class HorizontalOrVerticalLayoutGroup : public LayoutController {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::kUpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  virtual bool isVertical() const = 0;

  // This group's own layout sizes along an axis (0 width, 1 height), from its children.
  LayoutSizes TotalSizes(int axis) const;

  void RefreshLayout(bool force) override;
  int phase() const override { return 1; }
  void Reflect(Visitor& v) override;

 private:
  LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
  void Arrange(RectTransform& self, int axis);
  float Alignment(int axis) const;

  std::vector<RectTransform*> children_;
  mutable std::vector<RectTransform*> sizing_;  // TotalSizes' own, as it runs inside Arrange
  std::vector<float> inputs_;
  std::vector<const void*> inputChildren_;
  std::vector<float> scratch_;
  std::vector<const void*> scratchChildren_;
};

}  // namespace klonkaro::ui
