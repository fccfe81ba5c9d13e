#pragma once
// The settings screen: sound, vibration and reduced motion, each an ON/OFF button with its
// label, and a close button. The vibration button shows only where vibration can be felt. The optional marks
// behind the labels take onColor or offColor, so each state reads at a glance.

#include "platform/core/color.h"
#include "widgets/base_ui.h"

namespace klonkaro {

class GameButton;
class LabelUI;
namespace ui {
class Image;
}

class SettingsUI final : public BaseUI {
 public:
  Ref<GameButton> closeButton;
  Ref<GameButton> soundsButton;
  Ref<LabelUI> soundsLabel;
  Ref<GameButton> vibroButton;
  Ref<LabelUI> vibroLabel;
  Ref<ui::Image> soundsMark;
  Ref<ui::Image> vibroMark;
  Ref<GameButton> motionButton;  // reduced motion
  Ref<LabelUI> motionLabel;
  Ref<ui::Image> motionMark;
  Color onColor = Color::FromHex(0x3cb371ff);
  Color offColor = Color::FromHex(0x4a5160ff);

  void SwitchSound();
  void SwitchVibro();
  // A fight waits behind the screen, as it does behind the level menu.
  void Show() override;
  void Hide() override;
  void SwitchReducedMotion();

  void Start() override;
  void OnDestroy() override;
  void Reflect(Visitor& v) override;

 private:
  void UpdateLabels();
  void ShowState(LabelUI* label, ui::Image* mark, bool on);

  bool holdsFight_ = false;
};

}  // namespace klonkaro
