#pragma once
// Fits its rectangle to the platform's safe area (the screen minus notches and rounded corners,
// as UiSystem::safeArea gives it), by setting its anchors; place it directly under the canvas and
// put what must stay visible inside it.

#include "platform/ui/layout_controller.h"

namespace klonkaro::ui {

class SafeArea final : public LayoutController {
 public:
  void RefreshLayout(bool force) override;
  int phase() const override { return 0; }
};

}  // namespace klonkaro::ui
