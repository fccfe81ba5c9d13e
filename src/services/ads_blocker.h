#pragma once
// A full-screen group that fades in to swallow input (while an advert opens, say) and fades out
// to let it through again, on real time.

#include "platform/engine/component.h"

namespace klonkaro {

namespace ui {
class CanvasGroup;
}

class AdsBlocker final : public Component {
 public:
  Ref<ui::CanvasGroup> canvasGroup;

  void FadeIn(float duration);
  void FadeOut(float duration);

  void Reflect(Visitor& v) override;

 private:
  void Fade(bool in, float duration);
};

}  // namespace klonkaro
