#pragma once
// One player's on-screen stick panel in the HUD: hidden until a fighter claims the stick, faded
// out when the level fight ends. fakeView stands in whenever realView (the stick's own visuals)
// is off.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace klonkaro {

namespace ui {
class CanvasGroup;
class VirtualJoystick;
}  // namespace ui

class PlayerInputUI final : public Component {
 public:
  static constexpr float kFadeSeconds = 0.25f;

  Ref<ui::VirtualJoystick> joystick;
  Ref<GameObject> realView;
  Ref<GameObject> fakeView;
  Ref<ui::CanvasGroup> canvasGroup;

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void FadeOut();

  Subscription levelEnd_;
};

}  // namespace klonkaro
