#pragma once
// The stage arena's HUD number: the stage being played, counted from 1.

#include "platform/engine/component.h"
#include "session/current.h"

namespace klonkaro {

class LabelUI;

class ProgressView final : public Component {
 public:
  static inline Current<ProgressView> current;

  Ref<LabelUI> label;

  void Show(int progressIndex);

  void Awake() override { current.Set(*this); }
  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
