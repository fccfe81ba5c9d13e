/*
 * Loads a menu scene and opens its mode containers through the Show calls, the main menu and the
 * back button. Opening a container makes it the only active one, records it in the static Current,
 * slides its own navigation pane away and raises OnContainerShown. These can be read at once,
 * except for the panes and fades, which need ticks to come to rest. Current survives a scene load
 * but the active container does not, and ShowCurrent bridges that gap.
 */
#include "ui/game_modes_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "campaign/level_stage.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "session/game.h"
#include "session/save_manager.h"
#include "shell/game_manager.h"
#include "shell/game_modes_controller.h"
#include "ui/game_hud.h"
#include "ui/game_mode_progress.h"
#include "ui/main_menu.h"
#include "ui/menu_buttons.h"
#include "widgets/label_ui.h"
#include "widgets/pane_ui.h"

namespace klonkaro {
namespace {

using Type = GameModesUI::ContainerType;

// Counts how often its object is enabled. It also serves as a plain component that can own a
// routine.
struct EnableCounter final : Component {
  int* enables = nullptr;
  void OnEnable() override {
    // The pointer is null until a test sets it after AddComponent, and the routine's runner never
    // gets one.
    if (enables) ++*enables;
  }
};

// A menu as the scene lays it out: five containers, a navigation pane per container, a title
// selection, three transition panes and a piece of unfinished content. Every pane hides 100 units
// below its resting place.
constexpr const char* kMenu =
    R"({"name": "Menu", "components": [ { "type": "MainMenu", "gameModes": "#/Menu/Modes" } ],
  "children": [ { "name": "Modes", "components": [ { "type": "GameModesUI",
      "titleContainer": "#/Menu/Modes/Title", "levelPackContainer": "#/Menu/Modes/Levels",
      "arenaContainer": "#/Menu/Modes/Arena", "arena2Container": "#/Menu/Modes/Arena2",
      "survivalContainer": "#/Menu/Modes/Survival", "bgGroup": "#/Menu/Modes/Bg", "wips": ["#/Menu/Modes/Wip"],
      "titlePane": "#/Menu/Modes/TitlePane", "levelsPane": "#/Menu/Modes/LevelsPane",
      "arenaPane": "#/Menu/Modes/ArenaPane", "arena2Pane": "#/Menu/Modes/Arena2Pane",
      "survivalPane": "#/Menu/Modes/SurvivalPane", "titleSelection": "#/Menu/Modes/Selection",
      "transitionPanes": ["#/Menu/Modes/T0", "#/Menu/Modes/T1", "#/Menu/Modes/T2"] } ],
    "children": [
      { "name": "Bg", "components": [ { "type": "CanvasGroup" } ] },
      { "name": "Title", "components": [ { "type": "CanvasGroup" } ] },
      { "name": "Levels", "active": false, "components": [ { "type": "CanvasGroup" } ] },
      { "name": "Arena", "active": false, "components": [ { "type": "CanvasGroup" } ] },
      { "name": "Arena2", "active": false, "components": [ { "type": "CanvasGroup" } ] },
      { "name": "Survival", "active": false, "components": [ { "type": "CanvasGroup" } ],
        "children": [ { "name": "Back", "components": [ { "type": "Button" }, { "type": "GameModeButton" } ] } ] },
      { "name": "TitlePane", "components": [ { "type": "RectTransform" }, { "type": "PaneUI", "duration": 0.1, "offset": [0, -100] } ] },
      { "name": "LevelsPane", "components": [ { "type": "RectTransform" }, { "type": "PaneUI", "duration": 0.1, "offset": [0, -100] } ] },
      { "name": "ArenaPane", "components": [ { "type": "RectTransform" }, { "type": "PaneUI", "duration": 0.1, "offset": [0, -100] } ] },
      { "name": "Arena2Pane", "components": [ { "type": "RectTransform" }, { "type": "PaneUI", "duration": 0.1, "offset": [0, -100] } ] },
      { "name": "SurvivalPane", "components": [ { "type": "RectTransform" }, { "type": "PaneUI", "duration": 0.1, "offset": [0, -100] } ] },
      { "name": "Selection", "components": [ { "type": "RectTransform" }, { "type": "PaneUI", "duration": 0.1, "offset": [0, -100] } ] },
      { "name": "T0", "components": [ { "type": "RectTransform" }, { "type": "PaneUI", "duration": 0.1, "offset": [0, -100] } ] },
      { "name": "T1", "components": [ { "type": "RectTransform" }, { "type": "PaneUI", "duration": 0.1, "offset": [0, -100] } ] },
      { "name": "T2", "components": [ { "type": "RectTransform" }, { "type": "PaneUI", "duration": 0.1, "offset": [0, -100] } ] },
      { "name": "Wip" } ] } ] })";

class GameModesUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& content = world.Service<Content>();
    content.AddTemplate("scenes/Menu", std::string(R"({"objects": [)") + kMenu + "]}");
    world.LoadSceneNow("Menu");
    // One frame lets the menu's components start before a test calls them.
    Frames(1);
  }

  // At 0.05 s a frame, a pane's slide of 0.1 s takes two frames and a container's fade of 0.2 s
  // takes four.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(0.05);
  }
  GameObject& Obj(const std::string& name) { return *world.Find("Menu/Modes/" + name); }
  // An empty name gives the path Menu/Modes/, which finds Modes itself. It is looked up on each
  // call because a reference kept across a scene load would point at the old menu.
  GameModesUI& modes() { return *Obj("").GetComponent<GameModesUI>(); }
  // Whether a pane rests in place (true) or has slid to its hidden offset (false).
  bool PaneShown(const std::string& name) {
    // A pane caught between 0 and -100 fails the test and does not pass for a hidden one, so
    // callers have to tick until the slide is over.
    const float y = Obj(name).GetComponent<ui::RectTransform>()->anchoredPosition().y;
    EXPECT_TRUE(y == 0 || y == -100) << name << " still sliding at " << y;
    return y == 0;
  }
  float Alpha(const std::string& name) { return Obj(name).GetComponent<ui::CanvasGroup>()->alpha; }
  // Joins the names of the open containers, so one comparison proves both that the right one is
  // open and that no other is; two would read as "Title,Levels".
  std::string OpenContainers() {
    std::string open;
    for (const char* c : {"Title", "Levels", "Arena", "Arena2", "Survival"})
      if (Obj(c).activeSelf()) open += open.empty() ? c : std::string(",") + c;
    return open;
  }

  World world;
};

TEST_F(GameModesUITest, OpeningAContainerSlidesThePanesFadesTheBackgroundAndRaisesTheEvent) {
  int shown = 0;
  Subscription sub = GameModesUI::OnContainerShown.Subscribe([&] { ++shown; });
  world.time().timeScale = 0;  // everything here plays on real time, under the frozen game
  // hiddenPane is the navigation pane of the container being opened, which slides away while the
  // other four rest in place. The title alone has a clear background and shows the selection.
  struct Case {
    std::function<void(GameModesUI&)> open;
    const char* container;
    Type current;
    const char* hiddenPane;
    float bgAlpha;
    bool selection;
  };
  // One menu goes through all the cases, so each starts from what the last one left; the title
  // comes again at the end to check the way back from a mode.
  const Case cases[] = {
      {[](GameModesUI& m) { m.ShowTitle(); }, "Title", Type::Title, "TitlePane", 0, true},
      {[](GameModesUI& m) { m.ShowSurvival(); }, "Survival", Type::Survival, "SurvivalPane", 1, false},
      {[](GameModesUI& m) { m.ShowLevelPack(); }, "Levels", Type::Levels, "LevelsPane", 1, false},
      {[](GameModesUI& m) { m.ShowArena(false); }, "Arena", Type::Arena, "ArenaPane", 1, false},
      {[](GameModesUI& m) { m.ShowArena(true); }, "Arena2", Type::Arena2, "Arena2Pane", 1, false},
      {[](GameModesUI& m) { m.ShowTitle(); }, "Title", Type::Title, "TitlePane", 0, true},
  };
  int raised = 0;
  for (const Case& c : cases) {
    c.open(modes());
    // Exactly one event per opening, already raised when the call returns.
    EXPECT_EQ(shown, ++raised) << c.container;
    EXPECT_EQ(GameModesUI::Current, c.current);
    EXPECT_EQ(modes().activeContainer(), &Obj(c.container));
    EXPECT_EQ(OpenContainers(), c.container);
    // Six frames are 0.3 s of real time, longer than the slides and the fades, so all is at rest
    // when checked.
    Frames(6);
    for (const char* pane : {"TitlePane", "LevelsPane", "ArenaPane", "Arena2Pane", "SurvivalPane"})
      EXPECT_EQ(PaneShown(pane), std::string(pane) != c.hiddenPane) << c.container << ": " << pane;
    EXPECT_FLOAT_EQ(Alpha("Bg"), c.bgAlpha) << c.container;
    EXPECT_EQ(Obj("Bg").GetComponent<ui::CanvasGroup>()->blocksRaycasts, c.bgAlpha > 0)
        << c.container << ": the clear background lets touches through to the stick";
    EXPECT_EQ(PaneShown("Selection"), c.selection) << c.container;
    EXPECT_FLOAT_EQ(Alpha(c.container), 1) << c.container;
  }
}

TEST_F(GameModesUITest, ReopeningTheOpenContainerRefreshesItAndReplaysItsFade) {
  modes().ShowSurvival();
  Frames(6);
  int enables = 0;
  Obj("Survival").AddComponent<EnableCounter>().enables = &enables;
  // Cleared so that only an enable caused by the second ShowSurvival counts.
  enables = 0;
  int shown = 0;
  Subscription sub = GameModesUI::OnContainerShown.Subscribe([&] { ++shown; });

  modes().ShowSurvival();
  // The container was already active, so one enable means it was switched off and on again, which
  // lets its content refresh.
  EXPECT_EQ(enables, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(Obj("Survival").activeSelf());
  // The fade starts over from 0; two frames, 0.1 s of its 0.2 s, then bring it to 0.5.
  EXPECT_FLOAT_EQ(Alpha("Survival"), 0);
  Frames(2);  // linear over 0.2 s
  EXPECT_NEAR(Alpha("Survival"), 0.5f, 0.01f);
  Frames(2);
  EXPECT_FLOAT_EQ(Alpha("Survival"), 1);
  EXPECT_FLOAT_EQ(Alpha("Bg"), 1);
}

TEST_F(GameModesUITest, AModeContainerPutsAwayTheLevelsOfTheScene) {
  auto& level = world.CreateObject("Level");
  level.AddComponent<LevelStage>();
  // The title leaves the level's object active, while opening the level pack switches it off.
  modes().ShowTitle();
  EXPECT_TRUE(level.activeSelf());
  modes().ShowLevelPack();
  EXPECT_FALSE(level.activeSelf());
}

TEST_F(GameModesUITest, ShowCurrentReopensTheRememberedContainerAfterAReload) {
  modes().ShowArena(true);
  // The load builds a new menu with no active container, so the static Current is all that still
  // says Arena2.
  world.LoadSceneNow("Menu");
  Frames(1);
  EXPECT_EQ(GameModesUI::Current, Type::Arena2);
  EXPECT_EQ(modes().activeContainer(), nullptr);
  auto* menu = world.Find("Menu")->GetComponent<MainMenu>();
  // The menu is hidden first, so showing the current mode has to bring back the menu's own object
  // as well as the container.
  menu->HideTitle();
  EXPECT_FALSE(menu->gameObject().activeSelf());
  menu->ShowCurrentGameMode();
  EXPECT_TRUE(menu->gameObject().activeSelf());
  EXPECT_EQ(OpenContainers(), "Arena2");
  EXPECT_EQ(modes().activeContainer(), &Obj("Arena2"));
}

TEST_F(GameModesUITest, ShowCurrentAtTheTitleChangesNothing) {
  int shown = 0;
  Subscription sub = GameModesUI::OnContainerShown.Subscribe([&] { ++shown; });
  Frames(4);
  modes().ShowCurrent();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(modes().activeContainer(), nullptr);
  Frames(4);
  EXPECT_TRUE(PaneShown("TitlePane"));  // as laid out: nothing slid
  // Opening the title would have faded the background to 0, so an alpha of 1 shows that no
  // container was opened.
  EXPECT_FLOAT_EQ(Alpha("Bg"), 1);
}

TEST_F(GameModesUITest, StartTitleOpensTheTitleContainerOfAHiddenMenu) {
  auto* menu = world.Find("Menu")->GetComponent<MainMenu>();
  // Both the Modes object and the menu above it are off, and ShowStartTitle has to activate both:
  // activeInHierarchy needs the parents on too.
  modes().gameObject().SetActive(false);
  menu->HideTitle();
  menu->ShowStartTitle();
  EXPECT_TRUE(menu->gameObject().activeSelf());
  EXPECT_TRUE(modes().gameObject().activeInHierarchy());
  EXPECT_EQ(OpenContainers(), "Title");
  EXPECT_EQ(GameModesUI::Current, Type::Title);
}

TEST_F(GameModesUITest, FirstShowInRevealsTheTransitionPanesOneAfterAnotherAndTheSecondOnlyShows) {
  GameObject& menuObject = *world.Find("Menu");
  // With the menu off, the routine has to belong to another, active object; the menu is switched
  // on only after it has started.
  menuObject.SetActive(false);
  auto& runner = world.CreateObject("Runner").AddComponent<EnableCounter>();  // the hub runs it in the game
  RoutineHandle run = runner.StartRoutine(modes().ShowIn());
  menuObject.SetActive(true);
  EXPECT_TRUE(modes().isShown);
  EXPECT_EQ(OpenContainers(), "Title");
  // T0 starts at once, T1 after 0.15 s and T2 after 0.3 s of game time, each sliding for 0.1 s.
  world.Tick(0.1);
  EXPECT_TRUE(PaneShown("T0"));
  EXPECT_FALSE(PaneShown("T1"));
  EXPECT_FALSE(PaneShown("T2"));
  world.Tick(0.1);
  // At 0.3 s T1 has slid in: it began on the tick at 0.2 s, the first past its 0.15 s, and took
  // the next 0.1 s. T2 has yet to move and still rests at -100.
  world.Tick(0.1);
  EXPECT_TRUE(PaneShown("T1"));
  EXPECT_FALSE(PaneShown("T2"));
  Frames(6);
  EXPECT_TRUE(PaneShown("T2"));
  Frames(2);  // the last pause of 0.15 s and one frame
  EXPECT_FALSE(run.running());

  modes().ShowSurvival();
  modes().gameObject().SetActive(false);
  run = runner.StartRoutine(modes().ShowIn());
  // The second ShowIn has nothing to wait for, so the routine has already ended when StartRoutine
  // returns.
  EXPECT_FALSE(run.running());
  EXPECT_TRUE(modes().gameObject().activeSelf());
  EXPECT_EQ(OpenContainers(), "Survival");  // no return to the title
  // A single frame would catch a sliding pane halfway, which PaneShown reports, so the panes must
  // be in place without a new slide.
  Frames(1);
  for (const char* pane : {"T0", "T1", "T2"}) EXPECT_TRUE(PaneShown(pane)) << pane;
}

TEST_F(GameModesUITest, UnfinishedContentIsHiddenUnlessTheDeveloperAsks) {
  EXPECT_FALSE(Obj("Wip").activeSelf());
  // The flag has to be set before the load and held through the first frame, while the new menu
  // starts. It is static, so it is cleared again for the tests that follow.
  GameModesUI::isWips = true;
  world.LoadSceneNow("Menu");
  Frames(1);
  GameModesUI::isWips = false;
  EXPECT_TRUE(Obj("Wip").activeSelf());
}

TEST_F(GameModesUITest, BackControlOpensTheTitleContainer) {
  modes().ShowSurvival();
  Frames(1);
  // The scene gives this button no target, so it is the default that leads to the title.
  Obj("Survival/Back").GetComponent<GameModeButton>()->Open();
  EXPECT_EQ(OpenContainers(), "Title");
  EXPECT_EQ(GameModesUI::Current, Type::Title);
}

}  // namespace
}  // namespace klonkaro
