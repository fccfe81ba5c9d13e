/*
 * Binds the buttons at start; each switch flips a setting in the manager that owns it, then
 * UpdateLabels reads the states back, so the screen shows what the managers report and keeps no
 * copy. Show and Hide also pause and unpause the fight, paired through holdsFight_.
 */
#include "ui/settings_ui.h"

#include "feedback/audio_manager.h"
#include "feedback/vibro_manager.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/image.h"
#include "session/game.h"
#include "session/hud_state.h"
#include "session/time_manager.h"
#include "widgets/game_button.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SettingsUI);

void SettingsUI::Reflect(Visitor& v) {
  v.Field("closeButton", closeButton);
  v.Field("soundsButton", soundsButton);
  v.Field("soundsLabel", soundsLabel);
  v.Field("vibroButton", vibroButton);
  v.Field("vibroLabel", vibroLabel);
  v.Field("soundsMark", soundsMark);
  v.Field("vibroMark", vibroMark);
  v.Field("motionButton", motionButton);
  v.Field("motionLabel", motionLabel);
  v.Field("motionMark", motionMark);
  v.Field("onColor", onColor);
  v.Field("offColor", offColor);
}

void SettingsUI::Start() {
  if (closeButton) closeButton->action = [this] { Hide(); };
  if (soundsButton) soundsButton->action = [this] { SwitchSound(); };
  if (motionButton) motionButton->action = [this] { SwitchReducedMotion(); };
  if (vibroButton) {
    vibroButton->action = [this] { SwitchVibro(); };
    // Also hidden when there is no vibro manager. The test is made once, at start.
    vibroButton->gameObject().SetActive(Game::vibro && Game::vibro->isVibroAvailable());
  }
  UpdateLabels();
}

void SettingsUI::OnDestroy() {
  // The actions capture this, so a button that outlives the screen must not keep them.
  for (GameButton* button : {closeButton.get(), soundsButton.get(), vibroButton.get(), motionButton.get()}) {
    if (button) button->action = nullptr;
  }
}

void SettingsUI::Show() {
  BaseUI::Show();
  const HudState hud = GameHudState::Get();
  // A second Show while the fight is held must not pause again, because Hide gives back a single
  // pause. On the hub, or with no HUD state, there is no fight to hold.
  if (holdsFight_ || hud == HudState::HUB || hud == HudState::None || !Game::time) return;
  Game::time->Pause();
  holdsFight_ = true;
}

void SettingsUI::Hide() {
  BaseUI::Hide();
  // Only a pause taken by Show is undone: closing the screen on the hub, or hiding it twice,
  // leaves time alone.
  if (!holdsFight_) return;
  holdsFight_ = false;
  if (Game::time) Game::time->Unpause();
}

void SettingsUI::SwitchSound() {
  if (AudioManager* audio = Game::audio.get()) audio->SetSoundsEnabled(!audio->GetSoundsEnabled());
  UpdateLabels();
}

void SettingsUI::SwitchVibro() {
  if (VibroManager* vibro = Game::vibro.get()) vibro->SetVibroEnabled(!vibro->IsVibroEnabled());
  UpdateLabels();
}

void SettingsUI::SwitchReducedMotion() {
  TimeManager::SetReducedMotion(!TimeManager::IsReducedMotion());
  UpdateLabels();
}

void SettingsUI::UpdateLabels() {
  // Without its manager a row keeps the label and colour it already has.
  if (AudioManager* audio = Game::audio.get())
    ShowState(soundsLabel.get(), soundsMark.get(), audio->GetSoundsEnabled());
  if (VibroManager* vibro = Game::vibro.get())
    ShowState(vibroLabel.get(), vibroMark.get(), vibro->IsVibroEnabled());
  // Reduced motion is read through a static function, so this row needs no manager check.
  ShowState(motionLabel.get(), motionMark.get(), TimeManager::IsReducedMotion());
}

void SettingsUI::ShowState(LabelUI* label, ui::Image* mark, bool on) {
  // The label and the mark are each optional, so a row can show its state with either one alone.
  if (label) label->Show(on ? "ON" : "OFF");
  if (mark) mark->color = on ? onColor : offColor;
}

}  // namespace klonkaro
