#pragma once
// The local lobby's settings panel: toggles and number fields for process-wide switches that
// other components read through `current` (spawning on its own, the negative background, the
// target score, blocking, the game speed in percent). The first panel of the process gives the
// defaults; every later panel shows and edits the values kept across reloads. Keys: C clears the
// score table, R reloads the scene, F toggles full screen.

#include <map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

namespace ui {
class Toggle;
class InputField;
}  // namespace ui

class ArenaSettings final : public Component {
 public:
  enum class Setting : int { AutoSpawn = 0, NegativeColor = 1, TargetScore = 2, UseBlock = 3, TimeScale = 4 };

  static inline Ref<ArenaSettings> current;
  static inline bool inited = false;  // the values were taken from a panel once

  Ref<ui::Toggle> autoSpawn;
  Ref<ui::Toggle> negativeColor;
  Ref<ui::Toggle> useBlock;
  Ref<ui::InputField> targetScore;
  Ref<ui::InputField> timeScale;

  // False / 0 for a setting no panel ever held.
  bool GetSettingBool(Setting setting) const;
  int GetSettingInt(Setting setting) const;

  // Back to a process that has seen no panel (tests).
  static void ResetProcessValues();

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  static inline std::map<Setting, bool> settingsBool_;
  static inline std::map<Setting, int> settingsInt_;

  std::map<Setting, Ref<ui::Toggle>> settingToggles_;
  std::map<Setting, Ref<ui::InputField>> settingInputs_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace klonkaro
