#pragma once
// Lays its children out in a column, top to bottom (see HorizontalOrVerticalLayoutGroup).

#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace klonkaro::ui {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  bool isVertical() const override { return true; }
};

}  // namespace klonkaro::ui
