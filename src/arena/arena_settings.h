#pragma once
// The local lobby's settings panel: toggles and number fields for the process-wide switches kept
// in LobbySettings (spawning on its own, the negative background, the target score, blocking, the
// game speed in percent). The first panel of the process gives the defaults; every later panel
// shows and edits the values kept across reloads. Keys: C clears the score table, R reloads the
// scene, F toggles full screen.

#include <map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/current.h"
#include "session/lobby_settings.h"

namespace klonkaro {

namespace ui {
class Toggle;
class InputField;
}  // namespace ui

class ArenaSettings final : public Component {
 public:
  using Setting = LobbySettings::Setting;

  static inline Current<ArenaSettings> current;

  Ref<ui::Toggle> autoSpawn;
  Ref<ui::Toggle> negativeColor;
  Ref<ui::Toggle> useBlock;
  Ref<ui::InputField> targetScore;
  Ref<ui::InputField> timeScale;

  // False / 0 for a setting no panel ever held.
  bool GetSettingBool(Setting setting) const { return LobbySettings::Get().GetBool(setting); }
  int GetSettingInt(Setting setting) const { return LobbySettings::Get().GetInt(setting); }

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  std::map<Setting, Ref<ui::Toggle>> settingToggles_;
  std::map<Setting, Ref<ui::InputField>> settingInputs_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace klonkaro
