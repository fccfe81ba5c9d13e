/*
 * Checks a settings panel whose toggles and number fields feed lobby settings that outlive the
 * panel. With the first panel, values flow from the controls to the settings; after a reload they
 * flow the other way, and the new controls show what was set. The second test drives the same
 * panel by keyboard, where C clears the scores and R reloads the scene.
 */
#include "arena/arena_settings.h"

#include <gtest/gtest.h>

#include "arena/score_manager.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"

namespace klonkaro {
namespace {

using Setting = ArenaSettings::Setting;

// Negative starts on and the other two toggles off, so reading the wrong toggle for the negative
// colour would show up.
constexpr const char* kLobby = R"({"objects": [
  { "name": "Settings", "components": [ { "type": "ArenaSettings", "autoSpawn": "#/Settings/AutoSpawn",
      "negativeColor": "#/Settings/Negative", "useBlock": "#/Settings/Block",
      "targetScore": "#/Settings/Target", "timeScale": "#/Settings/Speed" } ],
    "children": [
      { "name": "AutoSpawn", "components": [ { "type": "Toggle", "isOn": false } ] },
      { "name": "Negative", "components": [ { "type": "Toggle", "isOn": true } ] },
      { "name": "Block", "components": [ { "type": "Toggle", "isOn": false } ] },
      { "name": "Target", "components": [ { "type": "InputField", "text": "3", "contentType": "IntegerNumber" } ] },
      { "name": "Speed", "components": [ { "type": "InputField", "text": "100", "contentType": "IntegerNumber" } ] } ] }
]})";

class ArenaSettingsTest : public ::testing::Test {
 protected:
  // Loaded at once rather than on the next tick, because settings() needs a panel to exist from
  // the first line of a test.
  void SetUp() override {
    world.Service<Content>().AddTemplate("scenes/Lobby", kLobby);
    world.LoadSceneNow("Lobby");
  }
  // Looked up on each call, since a reload replaces the panel and a reference kept from before it
  // would dangle.
  ArenaSettings& settings() { return *ArenaSettings::current; }
  template <class T>
  T& Control(const char* path) {
    return *world.Find(std::string("Settings/") + path)->GetComponent<T>();
  }
  // LoadScene only requests the load; the tick carries it out, after which Control and settings()
  // reach the new objects.
  void Reload() {
    world.LoadScene("Lobby");
    world.Tick(1.0 / 60);
  }
  World world;
};

TEST_F(ArenaSettingsTest, FirstPanelGivesTheDefaultsAndLaterPanelsShowTheChangedValues) {
  EXPECT_TRUE(LobbySettings::Get().inited);
  EXPECT_FALSE(settings().GetSettingBool(Setting::AutoSpawn));
  EXPECT_TRUE(settings().GetSettingBool(Setting::NegativeColor));
  EXPECT_EQ(settings().GetSettingInt(Setting::TargetScore), 3);
  EXPECT_EQ(settings().GetSettingInt(Setting::TimeScale), 100);

  Control<ui::Toggle>("AutoSpawn").SetIsOn(true);
  Control<ui::InputField>("Speed").SetText("150");
  Control<ui::InputField>("Target").SetText("-");  // not a number yet: the value stays
  EXPECT_EQ(settings().GetSettingInt(Setting::TargetScore), 3);
  Control<ui::InputField>("Target").SetText("99999999999");  // past an int: the value stays
  EXPECT_EQ(settings().GetSettingInt(Setting::TargetScore), 3);
  // The template still says off, 100 and 3. The new panel shows on and 150 instead, and Target
  // shows 3 because neither rejected text ever became its value.
  Reload();
  EXPECT_TRUE(Control<ui::Toggle>("AutoSpawn").isOn()) << "not the scene's off";
  EXPECT_EQ(Control<ui::InputField>("Speed").text(), "150");
  EXPECT_EQ(Control<ui::InputField>("Target").text(), "3");
  EXPECT_TRUE(settings().GetSettingBool(Setting::AutoSpawn));
  EXPECT_EQ(settings().GetSettingInt(Setting::TimeScale), 150);
  // A panel that took its values from the settings must still write to them, just as the first one
  // did.
  Control<ui::Toggle>("Negative").SetIsOn(false);
  EXPECT_FALSE(settings().GetSettingBool(Setting::NegativeColor));
}

TEST_F(ArenaSettingsTest, KeysClearTheScoresAndReloadButNotWhileTyping) {
  // The template has no ScoreManager, so the test adds one and gives it a point for the C key to
  // clear.
  world.CreateObject("Score").AddComponent<ScoreManager>().HandleScore(1);
  auto& keys = world.Service<InputService>().keyboard();
  // While a field has the focus, C counts as typing, so the score must survive this press.
  Control<ui::InputField>("Target").Focus();
  keys.SetKey(KeyCode::C, true);
  world.Tick(1.0 / 60);
  EXPECT_TRUE(ScoreManager::HasScore());
  // Released for a frame so that the next SetKey is a new press and not the same key still held.
  keys.SetKey(KeyCode::C, false);
  world.Tick(1.0 / 60);
  Control<ui::InputField>("Target").Unfocus();
  keys.SetKey(KeyCode::C, true);
  world.Tick(1.0 / 60);
  EXPECT_FALSE(ScoreManager::HasScore());

  // A Ref turns false once its object is destroyed, which is how the test sees that the old panel
  // is gone. The first tick reads the key and the second leaves room for the reload it asks for.
  Ref<ArenaSettings> before = &settings();
  keys.SetKey(KeyCode::R, true);
  world.Tick(1.0 / 60);
  world.Tick(1.0 / 60);
  EXPECT_FALSE(before) << "the scene was reloaded";
  EXPECT_TRUE(ArenaSettings::current);
}

}  // namespace
}  // namespace klonkaro
