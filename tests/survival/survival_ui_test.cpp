/*
 * Opens the survival menu over a loaded scene with chosen cleared counts and checks what the
 * previews show and which buttons work. The menu's choice is read back from the save's current
 * index, and whether a run began from SurvivalManager's currentStage. The three worlds have 5, 8
 * and 2 waves, so a wave count tells which one was started.
 */
#include "survival/survival_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "survival/survival_fixture.h"
#include "survival/survival_preview.h"
#include "widgets/game_button.h"
#include "widgets/label_ui.h"

namespace klonkaro {
namespace {

// Needs at least one normal wave when bossLast is set, as the boss record always brings its comma
// along.
std::string Waves(int normal, bool bossLast) {
  std::string waves;
  for (int i = 0; i < normal; ++i) waves += (i ? "," : "") + testing::Wave(1);
  if (bossLast) waves += "," + testing::Wave(1, true);
  return waves;
}

// As in the menu: the neighbours' cards are also the buttons that step to them.
std::string PreviewObject(const char* name) {
  // The object's own path serves for both progressBar and button, since its Image and Button sit
  // on the root. Locked starts inactive, so it shows only once something has switched it on.
  const std::string base = std::string("#/") + name;
  return R"({ "name": ")" + std::string(name) + R"(", "components": [ { "type": "Button" },
      { "type": "SurvivalPreview", "titleLabel": ")" +
         base + R"(/Title", "wavesLabel": ")" + base + R"(/Waves",
        "bossesLabel": ")" +
         base + R"(/Bosses", "progressBar": ")" + base + R"(", "button": ")" + base + R"(",
        "lockedState": ")" +
         base + R"(/Locked" }, { "type": "Image" },
      { "type": "GameButton", "isVibro": false } ],
    "children": [ { "name": "Title", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
      { "name": "Waves", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
      { "name": "Bosses", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
      { "name": "Locked", "active": false } ] })";
}

class SurvivalUITest : public testing::SurvivalTest {
 protected:
  // Worlds of 4 normal waves and a boss, 8 waves, and 2 waves; the menu opened over them with
  // the cleared counts given.
  void Open(int cleared0, int cleared1) {
    Load({testing::SurvivalWorld(Waves(4, true)), testing::SurvivalWorld(Waves(8, false)),
          testing::SurvivalWorld(Waves(2, false))});
    // Set between the two: Load brings the save to write to, and the menu picks its world from
    // these counts when it opens.
    save().SetMaxSurvival(0, cleared0);
    save().SetMaxSurvival(1, cleared1);
    world.Service<Content>().AddTemplate("templates/Menu", R"({"name": "Menu", "components": [
        { "type": "SurvivalUI", "activateButton": "#/Start", "currentPreview": "#/Current", "prevWorld": "#/Prev",
          "nextWorld": "#/Next", "selectPrev": "#/Prev", "selectNext": "#/Next" } ],
      "children": [ { "name": "Start", "components": [ { "type": "Button" }, { "type": "GameButton", "isVibro": false } ] },
        )" + PreviewObject("Current") + "," + PreviewObject("Prev") +
                                                               "," + PreviewObject("Next") + " ] }");
    menu = &world.Instantiate(world.Service<Content>().Template("templates/Menu"));
    Frames(1);
  }
  SurvivalPreview& Preview(const char* path) {
    return *menu->transform().Find(path)->gameObject().GetComponent<SurvivalPreview>();
  }
  std::string Text(const char* path, const char* label) {
    return Preview(path).transform().Find(label)->gameObject().GetComponent<LabelUI>()->TextContent();
  }
  // activeSelf reads the lock itself, even when the preview around it is hidden.
  bool Locked(const char* path) { return Preview(path).lockedState->activeSelf(); }
  // Calls GameButton's handler directly, without a click on the Button, so a test can press even a
  // button that is not interactable.
  void Press(const char* path) {
    menu->transform().Find(path)->gameObject().GetComponent<GameButton>()->HandleButton();
  }
  GameObject* menu = nullptr;
};

TEST_F(SurvivalUITest, OpeningSelectsTheFirstWorldNotClearedInFullAndLocksTheOneAfter) {
  // World 0 has all of its 5 waves cleared and world 1 has 3 of 8, so index 1 is selected and its
  // title is 1 + 1. World 2 comes after an unfinished world and is locked.
  Open(5, 3);
  EXPECT_EQ(save().CurrentSurvivalIndex(), 1);
  EXPECT_EQ(Text("Current", "Title"), "2");
  EXPECT_FALSE(Locked("Current"));
  EXPECT_FALSE(Locked("Prev"));
  EXPECT_TRUE(Locked("Next"));
  EXPECT_TRUE(menu->transform().Find("Start")->gameObject().GetComponent<ui::Button>()->interactable);
  // The locked world can be looked at, not started.
  Press("Next");
  EXPECT_EQ(save().CurrentSurvivalIndex(), 2);
  EXPECT_TRUE(Locked("Current"));
  EXPECT_FALSE(menu->transform().Find("Next")->gameObject().activeSelf());
  EXPECT_FALSE(menu->transform().Find("Start")->gameObject().GetComponent<ui::Button>()->interactable);
  Press("Start");
  Frames(2);
  EXPECT_FALSE(SurvivalManager::current->currentStage);
}

TEST_F(SurvivalUITest, APreviewCountsNormalAndBossWavesPassed) {
  // 4 of 5 waves cleared: all 4 normal ones, the boss still to come, and a bar at 4 / 5 = 0.8.
  Open(4, 0);
  EXPECT_EQ(save().CurrentSurvivalIndex(), 0);
  EXPECT_FALSE(menu->transform().Find("Prev")->gameObject().activeSelf());
  EXPECT_EQ(Text("Current", "Waves"), "4/4");
  EXPECT_EQ(Text("Current", "Bosses"), "0/1");
  EXPECT_FLOAT_EQ(Preview("Current").progressBar->fillAmount, 0.8f);
  EXPECT_TRUE(Locked("Next"));
  Press("Start");
  Frames(2);
  ASSERT_TRUE(SurvivalManager::current->currentStage);
  EXPECT_EQ(SurvivalManager::current->currentStage->waveCount(), 5);
}

}  // namespace
}  // namespace klonkaro
