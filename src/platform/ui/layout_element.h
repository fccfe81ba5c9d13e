#pragma once
// Overrides the sizes a layout group reads from an object (canvas units; a negative value leaves
// that size to the object's own content). ignoreLayout takes the object out of its parent's layout.

#include "platform/engine/component.h"

namespace klonkaro::ui {

class LayoutElement final : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro::ui
