/*
 * Drives the menu's buttons through a small scene written as JSON, with the routing managers, the
 * menu and the in-game exits in place. A click goes from the button to its component, which either
 * switches the menu's container or asks the managers for a scene reload. A reload is only pending
 * after the click and is carried out in the frames that follow, so tests check the request first
 * and the new scene afterwards. The last tests cover the progress label and bar, with and without
 * a modes controller.
 */
#include "ui/menu_buttons.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "session/game.h"
#include "session/save_manager.h"
#include "shell/game_manager.h"
#include "shell/game_modes_controller.h"
#include "ui/game_hud.h"
#include "ui/game_mode_progress.h"
#include "ui/game_modes_ui.h"
#include "ui/main_menu.h"
#include "widgets/label_ui.h"

namespace klonkaro {
namespace {

using Type = GameModesUI::ContainerType;

// A pack of 125 levels, so that 57 completed ones are 45.6 %.
std::string Levels() {
  std::string levels;
  // Every entry but the first is preceded by a comma, which keeps the array valid JSON. The names
  // alternate between L0 and L1, so 125 levels need only two level templates.
  for (int i = 0; i < 125; ++i)
    levels += (i ? "," : "") + std::string(R"({ "resourceName": "levels/L)") + std::to_string(i % 2) +
              R"(", "bestTimer": 10 })";
  return levels;
}

// The routing managers, the menu with a progress on its campaign button, and the in-game exits.
std::string Scene() {
  // The "#/" references are paths through the object names below, so renaming or moving an object
  // means changing them, and the paths in the tests, too. The levels container and the result
  // screen start inactive, so a test can see them being opened. The label's "?" and the bar's 0.9
  // are values that no progress in these tests produces.
  return R"({"objects": [
  { "name": "Modes", "components": [ { "type": "GameModesController", "levelsPack": "#/Modes/Levels",
      "hub": "#/Modes/Hub" } ],
    "children": [
      { "name": "Levels", "components": [ { "type": "LevelPack", "levels": [)" +
         Levels() + R"(] } ] },
      { "name": "Hub", "components": [ { "type": "StageGameMode", "target": "@templates/HubStage" } ] } ] },
  { "name": "Managers", "components": [ { "type": "GameManager" }, { "type": "SaveManager" }, { "type": "TimeManager" } ] },
  { "name": "UI", "components": [ { "type": "GameUI", "menu": "#/Menu", "result": "#/Result" } ] },
  { "name": "Result", "active": false, "components": [ { "type": "ResultScreen" } ] },
  { "name": "Menu", "components": [ { "type": "MainMenu", "gameModes": "#/Menu/Modes" } ],
    "children": [ { "name": "Modes", "components": [ { "type": "GameModesUI",
        "titleContainer": "#/Menu/Modes/Title", "levelPackContainer": "#/Menu/Modes/Levels" } ],
      "children": [
        { "name": "Title", "children": [
          { "name": "Campaign", "components": [ { "type": "Button" }, { "type": "GameButton" },
              { "type": "GameModeButton", "container": "Levels" } ],
            "children": [
              { "name": "Percent", "components": [ { "type": "Text", "text": "?" }, { "type": "LabelUI" } ] },
              { "name": "Bar", "components": [ { "type": "Image", "fillAmount": 0.9 } ] } ] } ] },
        { "name": "Levels", "active": false, "children": [
          { "name": "Back", "components": [ { "type": "Button" }, { "type": "GameButton" },
              { "type": "GameModeButton", "container": "Title" } ] } ] } ] } ] },
  { "name": "HUD", "children": [
    { "name": "MenuButton", "components": [ { "type": "Button" }, { "type": "GameButton" }, { "type": "MenuButton" } ] },
    { "name": "TitleButton", "components": [ { "type": "Button" }, { "type": "ShowTitleButton" } ] } ] }
]})";
}

class MenuButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The memory store has to be in place before the scene brings up the SaveManager, so that no
    // progress kept on the machine gets into the tests.
    Prefs::UseMemory();
    auto& content = world.Service<Content>();
    content.AddTemplate("templates/HubStage", R"({"name": "HubStage"})");
    for (const char* l : {"L0", "L1"})
      content.AddTemplate(std::string("resources/levels/") + l,
                          std::string(R"({"name": "Level)") + l + "\"}");
    // The scene and the templates it names are registered before the load, which looks them up by
    // these names.
    content.AddTemplate("scenes/Game", Scene());
    world.LoadSceneNow("Game");
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }
  // The path must name an existing object with a Button, as neither lookup is checked for null.
  // The click goes in at the button itself, without a pointer position or hit test.
  void Click(const std::string& path) { world.Find(path)->GetComponent<ui::Button>()->OnPointerClick({}); }
  GameObject& Obj(const std::string& path) { return *world.Find(path); }

  World world;
};

TEST_F(MenuButtonsTest, TheTitleBootShowsTheMenuAndTheCampaignButtonOpensTheLevels) {
  EXPECT_TRUE(Obj("Menu").activeSelf());
  EXPECT_TRUE(Obj("Menu/Modes/Title").activeSelf());
  Click("Menu/Modes/Title/Campaign");
  EXPECT_EQ(GameModesUI::Current, Type::Levels);
  EXPECT_TRUE(Obj("Menu/Modes/Levels").activeSelf());
  EXPECT_FALSE(Obj("Menu/Modes/Title").activeSelf());
}

TEST_F(MenuButtonsTest, InGameMenuButtonOpensTheModesContainerOverTheFrozenGame) {
  // Makes Levels the current container, which is the one the in-game menu button opens later.
  Click("Menu/Modes/Title/Campaign");
  // Choosing the index alone starts nothing; the restart after it loads the scene again with level
  // 0.
  Game::modes->SetLevelIndex(0);
  GameShell::current->RestartScene();
  Frames(2);
  EXPECT_FALSE(Obj("Menu").activeSelf());  // a level hides the menu
  Obj("Result").SetActive(true);           // the level is over
  Click("HUD/MenuButton");
  EXPECT_TRUE(Obj("Menu").activeSelf());
  EXPECT_FALSE(Obj("Result").activeSelf());
  EXPECT_TRUE(Obj("Menu/Modes/Levels").activeSelf());
  // A time scale of 0 holds the game still while the menu lies over it.
  EXPECT_EQ(world.time().timeScale, 0);
}

TEST_F(MenuButtonsTest, TitleButtonLeavesTheLevelAndReloadsIntoTheTitle) {
  GameShell::current->LoadLevel(1);
  Frames(2);
  EXPECT_EQ(GameModesController::CurrentLevelIndex(), 1);
  Click("HUD/TitleButton");
  // An index of -1 means that no level is chosen, which is why the reload ends at the hub. It is
  // already set while the load is still pending.
  EXPECT_EQ(GameModesController::CurrentLevelIndex(), -1);
  EXPECT_TRUE(world.sceneLoadPending());
  Frames(2);
  EXPECT_NE(world.Find("HubStage"), nullptr);
  EXPECT_TRUE(Obj("Menu").activeSelf());
  EXPECT_TRUE(Obj("Menu/Modes/Title").activeSelf());
}

// The title container belongs to the hub: at the title the back control only switches
// containers; from a level it reloads into the title.
TEST_F(MenuButtonsTest, BackToTheTitleContainerSwitchesAtTheTitleAndReloadsFromALevel) {
  Click("Menu/Modes/Title/Campaign");
  Frames(1);  // the container's controls start
  Click("Menu/Modes/Levels/Back");
  EXPECT_TRUE(Obj("Menu/Modes/Title").activeSelf());
  // No load may be pending here: the hub is already running, so changing the container is enough.
  EXPECT_FALSE(world.sceneLoadPending());

  Click("Menu/Modes/Title/Campaign");  // a level is started from its container
  GameShell::current->LoadLevel(1);
  Frames(2);
  Click("HUD/MenuButton");
  Frames(1);
  Click("Menu/Modes/Levels/Back");
  // The same button as above, but with level 1 running it clears the index and asks for a reload.
  EXPECT_EQ(GameModesController::CurrentLevelIndex(), -1);
  EXPECT_TRUE(world.sceneLoadPending());
  Frames(2);
  EXPECT_NE(world.Find("HubStage"), nullptr);
  EXPECT_TRUE(Obj("Menu/Modes/Title").activeSelf());
}

TEST_F(MenuButtonsTest, ProgressShowsTheRoundedPercentAndFillsTheBar) {
  Game::save->SetCompletedLevels(57);
  // The container is switched off while the component is added, so its enabling waits until label,
  // bar and type are set.
  Obj("Menu/Modes/Title").SetActive(false);
  auto* progress = &Obj("Menu/Modes/Title/Campaign").AddComponent<GameModeProgress>();
  progress->progressLabel = Obj("Menu/Modes/Title/Campaign/Percent").GetComponent<LabelUI>();
  progress->progressBar = Obj("Menu/Modes/Title/Campaign/Bar").GetComponent<ui::Image>();
  progress->progressType = Type::Levels;
  Obj("Menu/Modes/Title").SetActive(true);
  // 57 of 125 is 0.456, or 45.6 %, which the label rounds to 46 while the bar takes the unrounded
  // fraction.
  EXPECT_EQ(progress->progressLabel->TextContent(), "46%");  // on enable
  EXPECT_FLOAT_EQ(progress->progressBar->fillAmount, 0.456f);

  Game::save->SetCompletedLevels(125);
  // Off and on again, because the display is refreshed when the component is enabled.
  Obj("Menu/Modes/Title").SetActive(false);
  Obj("Menu/Modes/Title").SetActive(true);
  EXPECT_EQ(progress->progressLabel->TextContent(), "100%");
  EXPECT_FLOAT_EQ(progress->progressBar->fillAmount, 1);

  // Changing the type does not redraw by itself, so the update is called directly. The 100% from
  // before must be replaced, not kept.
  progress->progressType = Type::Survival;  // nothing played yet
  progress->UpdateProgress();
  EXPECT_EQ(progress->progressLabel->TextContent(), "0%");
  EXPECT_FLOAT_EQ(progress->progressBar->fillAmount, 0);
}

// Stands outside the fixture, whose scene would bring a modes controller.
TEST(GameModeProgressAlone, WithoutAModesControllerLabelAndBarStayAsLaidOut) {
  World world;
  // Game::modes is static, so the test first makes sure that no controller is set.
  ASSERT_FALSE(Game::modes);
  auto& go = world.CreateObject("Progress");
  auto& text = go.AddComponent<ui::Text>();
  text.text = "--%";
  auto& label = go.AddComponent<LabelUI>();
  auto& bar = world.CreateObject("Bar").AddComponent<ui::Image>();
  bar.fillAmount = 0.3f;
  auto& progress = go.AddComponent<GameModeProgress>();
  progress.progressLabel = &label;
  progress.progressBar = &bar;
  // The tick gives the component its chance to update by itself; the direct call after it must
  // leave the values alone too.
  world.Tick(0.05);
  progress.UpdateProgress();
  EXPECT_EQ(label.TextContent(), "--%");
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.3f);
}

}  // namespace
}  // namespace klonkaro
