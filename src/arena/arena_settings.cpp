/*
 * Ties the lobby panel's toggles and number fields to the shared LobbySettings record. The first
 * Awake copies the widgets into the record, and later ones copy the record back into the widgets.
 * The handlers subscribed afterwards write each change straight into the record. Update adds keys
 * that clear the scores, reload the scene and toggle fullscreen.
 */
#include "arena/arena_settings.h"

#include <charconv>
#include <string>
#include <system_error>

#include "arena/score_manager.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/services/os/operating_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaSettings);

namespace {
// The whole text as a decimal int; none for anything else (empty, a lone minus, too large).
bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12a" yields 12 with ptr short of
  // the end and is refused.
  return ec == std::errc() && ptr == end;
}
}  // namespace

void ArenaSettings::Reflect(Visitor& v) {
  v.Field("autoSpawn", autoSpawn);
  v.Field("negativeColor", negativeColor);
  v.Field("useBlock", useBlock);
  v.Field("targetScore", targetScore);
  v.Field("timeScale", timeScale);
}

void ArenaSettings::Awake() {
  settingToggles_ = {{Setting::AutoSpawn, autoSpawn},
                     {Setting::NegativeColor, negativeColor},
                     {Setting::UseBlock, useBlock}};
  settingInputs_ = {{Setting::TargetScore, targetScore}, {Setting::TimeScale, timeScale}};

  LobbySettings& values = LobbySettings::Get();
  // Remembered before inited is set, because both loops below still need the answer.
  const bool first = !values.inited;
  values.inited = true;
  for (auto& [setting, toggle] : settingToggles_) {
    if (!toggle) continue;
    if (first) {
      values.bools[setting] = toggle->isOn();
    } else if (auto it = values.bools.find(setting); it != values.bools.end()) {
      toggle->SetIsOn(it->second, false);
    }
  }
  for (auto& [setting, field] : settingInputs_) {
    if (!field) continue;
    if (first) {
      // Text that is no number stores nothing, so a later panel finds no entry and keeps its own
      // text.
      if (int value = 0; ParseInt(field->text(), value)) values.ints[setting] = value;
    } else if (auto it = values.ints.find(setting); it != values.ints.end()) {
      field->SetText(std::to_string(it->second));
    }
  }

  // Subscribed only after the widgets are filled, so that restoring a value cannot come back
  // through these handlers as a change.
  for (auto& [setting, toggle] : settingToggles_) {
    if (!toggle) continue;
    // A C++17 lambda cannot capture a structured binding, so the key is copied into a plain local.
    Setting s = setting;
    subscriptions_.push_back(
        toggle->onValueChanged.Subscribe([s](bool on) { LobbySettings::Get().bools[s] = on; }));
  }
  for (auto& [setting, field] : settingInputs_) {
    if (!field) continue;
    Setting s = setting;
    subscriptions_.push_back(field->onValueChanged.Subscribe([s](const std::string& text) {
      // Unfinished text leaves the record alone: a field emptied from "5" keeps 5 stored until a
      // digit is typed.
      if (int value = 0; ParseInt(text, value)) LobbySettings::Get().ints[s] = value;
    }));
  }
  // The panel is published last, after the record and the widgets have been matched.
  current.Set(*this);
  LobbySettings::panel.Set(*this);
}

void ArenaSettings::Update() {
  // Typing a number into one of the panel's fields is not a shortcut.
  for (auto& [setting, field] : settingInputs_)
    if (field && field->isFocused()) return;
  if (Input::GetKeyDown(KeyCode::C)) ScoreManager::Clear();
  // Unlike ArenaManager::StartNew, this reload does not clear the scores; that is left to the key
  // above.
  if (Input::GetKeyDown(KeyCode::R)) world().LoadScene(world().sceneName());
  if (Input::GetKeyDown(KeyCode::F)) OperatingSystem::current().ToggleFullscreen();
}

}  // namespace klonkaro
