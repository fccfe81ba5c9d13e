#pragma once
// A component that sizes rectangles (a layout group its children, a fitter its own), run by the
// UiSystem before drawing and hit-testing: parents first, and on one object fitters before groups.

#include "platform/engine/component.h"

namespace klonkaro::ui {

class LayoutController : public Component {
 public:
  // Lays out when an input changed since the last time, or always when forced.
  virtual void RefreshLayout(bool force) = 0;
  // 0 sizes this object's own rectangle, 1 its children's.
  virtual int phase() const = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace klonkaro::ui
