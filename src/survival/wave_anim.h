#pragma once
// The wave banner: a background that opens, a text that slides in, drifts across and slides out.
// Its object stays active (the banner is invisible at rest) so the wave routine always finds it.

#include "platform/engine/component.h"
#include "session/current.h"

namespace klonkaro {

class LabelUI;
namespace ui {
class CanvasGroup;
class RectTransform;
}  // namespace ui

class WaveAnim final : public Component {
 public:
  static inline Current<WaveAnim> current;

  Ref<ui::RectTransform> bgPane;
  Ref<ui::RectTransform> slidePane;
  Ref<ui::CanvasGroup> slideCanvasGroup;
  Ref<LabelUI> label;

  // "WAVE {n}" with the wave's number, or "BOSS".
  void StartWave(int index, bool isBoss);
  void ShowCompleted(int) {}

  void Awake() override { current.Set(*this); }
  void Reflect(Visitor& v) override;

 private:
  void Play();

  float amplitude_ = 200;  // off-screen offset of the text
  float mid_ = 20;         // its drift either side of the centre
};

}  // namespace klonkaro
