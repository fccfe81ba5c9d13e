#pragma once
// A hint's little loop while it is shown: a key cap that presses and lifts, a finger that slides.
// It scales to `scale` and moves by `move` (canvas units) and back, over and over, starting
// `delay` seconds after it is enabled, so a row of keys can press one after another.

#include "platform/core/vector2.h"
#include "platform/engine/component.h"

namespace klonkaro {

namespace ui {
class RectTransform;
}

class HintPulse final : public Component {
 public:
  float scale = 1;
  Vector2 move;
  float duration = 0.5f;
  float delay = 0;

  void Reflect(Visitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Rest();

  Ref<ui::RectTransform> rt_;
  Vector2 restPosition_;
  bool hasRest_ = false;
};

}  // namespace klonkaro
