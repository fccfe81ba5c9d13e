#pragma once
// A fade that plays whenever its object is enabled: alpha 1 down to endFadeValue, on game time.

#include "platform/engine/component.h"

namespace klonkaro {

namespace ui {
class CanvasGroup;
}

class FadeOnEnable final : public Component {
 public:
  float endFadeValue = 0.33f;
  float fadeDuration = 1.5f;
  float fadeDelay = 0.5f;
  bool hideOnEnd = false;

  // Restarts the fade by deactivating and reactivating the object.
  void ForceFade();

  void Awake() override;
  void OnEnable() override;
  void Reflect(Visitor& v) override;

 private:
  Ref<ui::CanvasGroup> canvasGroup_;
};

}  // namespace klonkaro
