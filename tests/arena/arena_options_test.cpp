/*
 * Drives the arena rule options through a loaded scene: a pane with four option buttons and one
 * preset button is opened and clicked, and the tests read the outcome in the shared ArenaRules
 * object, the stored index and the active variant objects. A click has to go the whole way from
 * button to option to rule and store. Tests that need a stored index write it before Open, so that
 * the options find it when the pane comes up.
 */
#include <gtest/gtest.h>

#include "arena/arena_option.h"
#include "arena/arena_rules.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"

namespace klonkaro {
namespace {

// One option of each rule, three variants each, and a preset of two setups for three options.
constexpr const char* kPane = R"({"objects": [
  { "name": "Pane", "active": false, "children": [
    { "name": "Score", "components": [ { "type": "Button" },
        { "type": "ArenaOption", "key": "o_score", "defaultIndex": 2, "variants": ["#/Pane/Score/A", "#/Pane/Score/B", "#/Pane/Score/C"] },
        { "type": "ArenaScoringOption" } ], "children": [ { "name": "A" }, { "name": "B" }, { "name": "C" } ] },
    { "name": "Health", "components": [ { "type": "Button" },
        { "type": "ArenaOption", "key": "o_health", "variants": ["#/Pane/Health/A", "#/Pane/Health/B", "#/Pane/Health/C"] },
        { "type": "ArenaHealthOption" } ], "children": [ { "name": "A" }, { "name": "B" }, { "name": "C" } ] },
    { "name": "Time", "components": [ { "type": "Button" },
        { "type": "ArenaOption", "key": "o_time", "variants": ["#/Pane/Time/A", "#/Pane/Time/B", "#/Pane/Time/C"] },
        { "type": "ArenaTimeOption" } ], "children": [ { "name": "A" }, { "name": "B" }, { "name": "C" } ] },
    { "name": "Hands", "components": [ { "type": "Button" },
        { "type": "ArenaOption", "key": "o_hands", "variants": ["#/Pane/Hands/A", "#/Pane/Hands/B", "#/Pane/Hands/C"] },
        { "type": "ArenaHandsOption" } ], "children": [ { "name": "A" }, { "name": "B" }, { "name": "C" } ] },
    { "name": "Preset", "components": [ { "type": "Button" },
        { "type": "ArenaOptionsPreset", "options": ["#/Pane/Health", "#/Pane/Time", "#/Pane/Hands"], "setups": [2, 1] } ] } ] }
]})";

class ArenaOptionsTest : public ::testing::Test {
 protected:
  // UseMemory gives an empty store, so an index stored by another test cannot change the starting
  // values here.
  void SetUp() override {
    Prefs::UseMemory();
    world.Service<Content>().AddTemplate("scenes/Pane", kPane);
  }
  // The pane is inactive in the template, so loading alone does not open it; activating it and
  // ticking one frame does.
  void Open() {
    world.LoadSceneNow("Pane");
    world.Find("Pane")->SetActive(true);
    world.Tick(1.0 / 60);
  }
  // Dereferenced unchecked: the name must be one of the four options, as Preset has a button but
  // no ArenaOption.
  ArenaOption& Option(const char* name) {
    return *world.Find(std::string("Pane/") + name)->GetComponent<ArenaOption>();
  }
  // Calls the click handler directly, and the tests read the results with no tick in between, so a
  // press has to take effect at once.
  void Press(const char* name) {
    world.Find(std::string("Pane/") + name)->GetComponent<ui::Button>()->OnPointerClick({});
  }
  bool Shown(const char* variant) { return world.Find(std::string("Pane/") + variant)->activeSelf(); }
  World world;
};

TEST_F(ArenaOptionsTest, OpeningThePaneStartsEveryRuleFromTheDefaults) {
  Open();
  const ArenaRules& rules = ArenaRules::Get();
  // Score is the one option with a defaultIndex: its variant 2 stands for 3 points, while variants
  // 0 and 1 give 5 and 2, as the cycling test shows.
  EXPECT_EQ(rules.maxScore, 3);
  EXPECT_EQ(rules.health, 1);
  EXPECT_FLOAT_EQ(rules.timeScale, 1);
  EXPECT_EQ(rules.hands, HandsBlock::None);
  EXPECT_TRUE(rules.HasTarget());
  EXPECT_TRUE(Shown("Score/C"));
  EXPECT_FALSE(Shown("Score/A"));
}

TEST_F(ArenaOptionsTest, PressesCycleAndWrapAndAreStored) {
  // Starting at the last of three variants, the first press wraps from 2 to 0 and the second goes
  // on to 1.
  Prefs::store().SetInt("o_score", 2);
  Open();
  Press("Score");
  EXPECT_EQ(Option("Score").Index(), 0);
  EXPECT_EQ(ArenaRules::Get().maxScore, 5);
  Press("Score");
  EXPECT_EQ(Option("Score").Index(), 1);
  EXPECT_EQ(ArenaRules::Get().maxScore, 2) << "the next match is won at 2 points";
  EXPECT_EQ(Prefs::store().GetInt("o_score", -1), 1);
  EXPECT_TRUE(Shown("Score/B"));
  EXPECT_FALSE(Shown("Score/C"));
}

TEST_F(ArenaOptionsTest, AStoredIndexWithoutAVariantFallsBackToTheFirst) {
  // Index 5 is past the three variants. The fallback 0 is also written back, and reading with -1
  // as the default tells a stored 0 from a missing key.
  Prefs::store().SetInt("o_hands", 5);
  Open();
  EXPECT_EQ(Option("Hands").Index(), 0);
  EXPECT_EQ(Prefs::store().GetInt("o_hands", -1), 0);
}

TEST_F(ArenaOptionsTest, PresetSetsOnlyTheOptionsItHasSetupsFor) {
  Prefs::store().SetInt("o_hands", 2);
  Open();
  // Options and setups pair up by position: Health takes 2, Time takes 1, and Hands, third in a
  // list with two setups, keeps its stored 2.
  Press("Preset");
  EXPECT_EQ(ArenaRules::Get().health, 3);
  EXPECT_FLOAT_EQ(ArenaRules::Get().timeScale, 0.8f);
  EXPECT_EQ(ArenaRules::Get().hands, HandsBlock::Random) << "no setup: unchanged";
  EXPECT_EQ(Option("Hands").Index(), 2);
}

}  // namespace
}  // namespace klonkaro
