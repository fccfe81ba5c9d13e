/*
 * Checks the level menu and the progress widgets against a save prepared by hand. Tests first
 * record wins with Won, then open the menu, because tiles, locks and the first selection follow
 * from the save. The menu copies a header sample for each chapter and a tile sample for each
 * level, and the tests read those copies through its lists. The scroll position is a pure
 * calculation and is tested without a world.
 */
#include <gtest/gtest.h>

#include "campaign/campaign_fixture.h"
#include "campaign/chapter_header.h"
#include "campaign/level_pack_progress.h"
#include "campaign/level_pack_ui.h"
#include "campaign/level_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "widgets/game_button.h"
#include "widgets/label_ui.h"

namespace klonkaro {
namespace {

// In a template, "#/" paths start below the template's root, so "#/List/Header" leaves out "Menu",
// unlike the scene paths that begin with a root's name. The header and the grid, with its tile,
// are samples to be copied.
constexpr const char* kMenu = R"({"name": "Menu", "components": [ { "type": "RectTransform" },
    { "type": "LevelPackUI", "headerSample": "#/List/Header", "gridSample": "#/List/Grid",
      "continueButton": "#/Continue", "levelLabel": "#/Level", "bestTimeLabel": "#/Best",
      "masterTimeLabel": "#/Master", "playedView": "#/Played", "completedView": "#/Completed",
      "masteredView": "#/Mastered" } ],
  "children": [
    { "name": "List", "components": [ { "type": "RectTransform" } ], "children": [
        { "name": "Header", "components": [ { "type": "RectTransform" },
            { "type": "ChapterHeader", "labels": ["#/List/Header/Title"], "selectedView": "#/List/Header/Selected" } ],
          "children": [ { "name": "Title", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
                        { "name": "Selected" } ] },
        { "name": "Grid", "components": [ { "type": "RectTransform" }, { "type": "LevelsGrid", "sample": "#/List/Grid/Tile" } ],
          "children": [ { "name": "Tile", "components": [ { "type": "RectTransform" }, { "type": "Button" },
              { "type": "LevelUI", "levelLabel": "#/List/Grid/Tile/Number", "button": "#/List/Grid/Tile",
                "played": "#/List/Grid/Tile/Played", "completed": "#/List/Grid/Tile/Completed",
                "mastered": "#/List/Grid/Tile/Mastered", "locked": "#/List/Grid/Tile/Locked",
                "bossView": "#/List/Grid/Tile/Boss", "bonusView": "#/List/Grid/Tile/Bonus",
                "current": "#/List/Grid/Tile/Current" } ],
            "children": [ { "name": "Number", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
              { "name": "Played" }, { "name": "Completed" }, { "name": "Mastered" }, { "name": "Locked" },
              { "name": "Boss" }, { "name": "Bonus" }, { "name": "Current" } ] } ] } ] },
    { "name": "Continue", "components": [ { "type": "Button" }, { "type": "GameButton", "isVibro": false } ] },
    { "name": "Level", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
    { "name": "Best", "components": [ { "type": "Text" } ] },
    { "name": "Master", "components": [ { "type": "Text" } ] },
    { "name": "Played" }, { "name": "Completed" }, { "name": "Mastered" } ] })";

// Three copies of one widget that differ only in their flags: completed levels, mastered levels,
// and the total of both. The label and the bar sit on the widget's own object.
constexpr const char* kProgress = R"({"name": "Progress", "children": [
    { "name": "Done", "components": [ { "type": "Text" }, { "type": "LabelUI" }, { "type": "Image" },
        { "type": "LevelPackProgress", "progressLabel": "#/Done", "progressBar": "#/Done" } ] },
    { "name": "Mastered", "components": [ { "type": "Text" }, { "type": "LabelUI" }, { "type": "Image" },
        { "type": "LevelPackProgress", "progressLabel": "#/Mastered", "progressBar": "#/Mastered", "isMasteredLevels": true } ] },
    { "name": "Total", "components": [ { "type": "Text" }, { "type": "LabelUI" }, { "type": "Image" },
        { "type": "LevelPackProgress", "progressLabel": "#/Total", "progressBar": "#/Total", "isTotal": true } ] } ] })";

class LevelSelectionTest : public testing::CampaignTest {
 protected:
  // Call it after the wins are recorded, and before Text, which reads through the menu pointer set
  // here. Each call creates a further menu.
  LevelPackUI& OpenMenu() {
    world.Service<Content>().AddTemplate("templates/Menu", kMenu);
    menu = &world.Instantiate(world.Service<Content>().Template("templates/Menu"));
    Frames(3);
    return *menu->GetComponent<LevelPackUI>();
  }
  // Records a win on `level` in `seconds` as the pack would.
  void Won(int level, float seconds) {
    const auto& key = pack().levels[level].LevelKey();
    save().LevelPlayed(key);
    save().SetPlayerTimer(key, seconds);
    // Takes the larger value so that wins may be recorded in any order: winning level 0 after
    // level 1 keeps the count at 2.
    save().SetCompletedLevels(std::max(save().CompletedLevels(), level + 1));
  }
  // A missing view counts as hidden. Only the object's own flag is read, so a hidden parent does
  // not matter.
  bool Shown(const Ref<GameObject>& view) { return view && view->activeSelf(); }
  std::string Text(const char* path) { return menu->transform().Find(path)->GetComponent<ui::Text>()->text; }
  GameObject* menu = nullptr;
};

// Two wins make index 2 the first uncompleted level. Tiles 0 to 2 are therefore open, 3 is locked,
// and the selection and the marked header fall on 2 and its chapter TWO.
TEST_F(LevelSelectionTest, TilesOpenUpToTheFirstUncompletedLevelWhichIsSelected) {
  Won(0, 25);
  Won(1, 25);
  LevelPackUI& ui = OpenMenu();
  ASSERT_TRUE(ui.inited());
  ASSERT_EQ(ui.levels.size(), 4u);
  ASSERT_EQ(ui.headers.size(), 2u);
  EXPECT_EQ(ui.headers[1]->transform().Find("Title")->GetComponent<ui::Text>()->text, "TWO");
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    LevelUI& tile = *ui.levels[i];
    EXPECT_EQ(tile.levelIndex(), i);
    EXPECT_EQ(tile.levelLabel->TextContent(), std::to_string(i + 1));
    EXPECT_EQ(Shown(tile.locked), i > 2);
    EXPECT_EQ(tile.button->interactable, i <= 2);
    EXPECT_EQ(Shown(tile.bossView), i == 2);
    EXPECT_EQ(Shown(tile.bonusView), i == 3);
    EXPECT_EQ(Shown(tile.current), i == 2);
    EXPECT_EQ(Shown(tile.played), i < 2);
    EXPECT_EQ(tile.chapter, ui.headers[i < 2 ? 0 : 1]);
  }
  EXPECT_FALSE(Shown(ui.headers[0]->selectedView));
  EXPECT_TRUE(Shown(ui.headers[1]->selectedView));
  EXPECT_EQ(ui.selectedIndex(), 2);
  EXPECT_EQ(Text("Level"), "3");
  // These UTF-8 bytes are an en dash, shown because level 2 has no player time yet; its master
  // time of 15 still appears.
  EXPECT_EQ(Text("Best"), "\xE2\x80\x93");
  EXPECT_EQ(Text("Master"), "15' 000''");
  EXPECT_FALSE(Shown(ui.playedView));
  // The samples are hidden; only copies show.
  EXPECT_FALSE(menu->transform().Find("List/Header")->gameObject().activeSelf());
  EXPECT_FALSE(menu->transform().Find("List/Grid")->gameObject().activeSelf());
}

// With four of four completed, the first uncompleted index would be 4, one past the last tile, so
// the selection stops at 3.
TEST_F(LevelSelectionTest, AllCompletedSelectsTheLastLevel) {
  for (int i = 0; i < 4; ++i) Won(i, 30);
  EXPECT_EQ(OpenMenu().selectedIndex(), 3);
}

// 12.5 is under the master time of 20, so all three badges show.
TEST_F(LevelSelectionTest, AMasteredLevelShowsItsTimesAndBadges) {
  Won(0, 12.5f);
  LevelPackUI& ui = OpenMenu();
  // The menu opens on level 1, the first uncompleted one, so level 0 has to be clicked before its
  // times can be read.
  ui.levels[0]->button->OnPointerClick({});
  EXPECT_EQ(ui.selectedIndex(), 0);
  EXPECT_EQ(Text("Best"), "12' 500''");
  EXPECT_EQ(Text("Master"), "20' 000''");
  EXPECT_TRUE(Shown(ui.playedView));
  EXPECT_TRUE(Shown(ui.completedView));
  EXPECT_TRUE(Shown(ui.masteredView));
  EXPECT_TRUE(Shown(ui.levels[0]->mastered));
  EXPECT_TRUE(Shown(ui.levels[0]->current));
  EXPECT_FALSE(Shown(ui.levels[1]->current));
}

TEST_F(LevelSelectionTest, SelectionSurvivesReenablingAndContinueStartsIt) {
  Won(0, 25);
  LevelPackUI& ui = OpenMenu();
  // Differs on purpose from the default choice, level 1; a menu that chose afresh when shown again
  // would fail the check below.
  ui.SelectLevel(0);
  menu->SetActive(false);
  menu->SetActive(true);
  EXPECT_EQ(ui.selectedIndex(), 0);
  // Calls the button's handler directly, and the two frames after it let the level load.
  ui.continueButton->HandleButton();
  Frames(2);
  EXPECT_EQ(GameModesController::CurrentLevelIndex(), 0);
  int loaded = 0;
  for (GameObject* root : world.roots()) loaded += root->name() == "levels/L0";
  EXPECT_EQ(loaded, 1);
}

TEST(LevelScrollTarget, CentresTheTileAndStopsAtTheEnds) {
  struct Case {
    float y, h, H, p;
  };
  // The share scrolled from the top is t = (-y - h / 2) / (H - h), and the result is 1 - t held
  // between 0 and 1, where 1 is the top. For y = -325 that gives (325 - 150) / 700 = 0.25, so
  // 0.75. Content shorter than the view would make the divisor negative and must give 1.
  const Case cases[] = {
      {-50, 300, 1000, 1},      // near the top: (−150 + 50) / 700 < 0
      {-500, 300, 1000, 0.5f},  // the middle of the content
      {-850, 300, 1000, 0},     // past the bottom: t > 1
      {-150 - 0.25f * 700, 300, 1000, 0.75f},
      {-100, 300, 200, 1},  // content shorter than the view
  };
  for (const Case& c : cases) EXPECT_NEAR(LevelPackUI::ScrollTarget(c.y, c.h, c.H), c.p, 1e-5f) << c.y;
}

// Of four levels, two are completed and one is mastered. The total counts both over twice the
// pack: (2 + 1) / 8 = 37.5%.
TEST_F(LevelSelectionTest, ProgressWidgets) {
  Won(0, 12);  // mastered
  Won(1, 25);
  auto& content = world.Service<Content>();
  content.AddTemplate("templates/Progress", kProgress);
  GameObject& widgets = world.Instantiate(content.Template("templates/Progress"));
  Frames(2);
  // Returns the label and the bar's fill together, so one check covers both. Quarters and eighths
  // are exact in a float, which allows plain equality.
  auto read = [&](const char* name) {
    Transform* t = widgets.transform().Find(name);
    return std::make_pair(t->GetComponent<ui::Text>()->text, t->GetComponent<ui::Image>()->fillAmount);
  };
  EXPECT_EQ(read("Done"), std::make_pair(std::string("2/4"), 0.5f));
  EXPECT_EQ(read("Mastered"), std::make_pair(std::string("1/4"), 0.25f));
  EXPECT_EQ(read("Total"), std::make_pair(std::string("37.5%"), 0.375f));
  // Refreshed when shown again; a count past the pack (an edited store) reads as the whole pack.
  save().SetCompletedLevels(9);
  // Hiding and showing makes the widgets read the save again. The count of 9 is cut to 4, so the
  // total becomes (4 + 1) / 8 = 62.5%.
  widgets.SetActive(false);
  widgets.SetActive(true);
  EXPECT_EQ(read("Done"), std::make_pair(std::string("4/4"), 1.0f));
  EXPECT_EQ(read("Total"), std::make_pair(std::string("62.5%"), 0.625f));
}

}  // namespace
}  // namespace klonkaro
