#pragma once
// Settings for a whole subtree: alpha multiplies down the hierarchy (a 0.5 group inside a 0.5
// group draws at 0.25), interactable false disables every control below, blocksRaycasts false
// lets pointers pass through every graphic below. ignoreParentGroups starts afresh from this
// group, ignoring the groups above it.

#include "platform/engine/component.h"

namespace klonkaro::ui {

class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro::ui
