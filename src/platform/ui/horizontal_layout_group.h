#pragma once
// Lays its children out in a row, left to right (see HorizontalOrVerticalLayoutGroup).

#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace klonkaro::ui {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  bool isVertical() const override { return false; }
};

}  // namespace klonkaro::ui
