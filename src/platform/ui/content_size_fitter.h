#pragma once
// Sizes its own rectangle to its content's layout size (a layout group's, a label's), per axis:
// a scroll view's content growing with its rows, a badge growing with its number.

#include "platform/core/enum_names.h"
#include "platform/ui/layout_controller.h"

namespace klonkaro::ui {

class ContentSizeFitter final : public LayoutController {
 public:
  enum class FitMode { kUnconstrained, kMinSize, kPreferredSize };

  FitMode horizontalFit = FitMode::kUnconstrained;
  FitMode verticalFit = FitMode::kUnconstrained;

  void RefreshLayout(bool force) override;
  int phase() const override { return 0; }
  void Reflect(Visitor& v) override;
};
KLONKARO_ENUM_NAMES(ContentSizeFitter::FitMode, kUnconstrained, kMinSize, kPreferredSize)

}  // namespace klonkaro::ui
