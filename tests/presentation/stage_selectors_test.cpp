/*
 * Checks how a stage picks one of several floors and camera colours. The index a selector picks is
 * held in its static LastVariant: -1 makes the next Place() draw anew, while an index already
 * there is used again. Three variants give four outcomes, 0 to 3, where 3 picks none of them. The
 * tests steer a load by writing LastVariant before Place() and read the result from the stage
 * afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/cam_color_selector.h"
#include "presentation/stage_floor_selector.h"
#include "presentation/stage_test.h"

namespace klonkaro {
namespace {

constexpr const char* kStage = R"({"name": "Stage", "components": [
    { "type": "StageFloorSelector", "variants": ["#/A", "#/B", "#/C"] } ],
  "children": [ { "name": "A" }, { "name": "B" }, { "name": "C" },
    { "name": "Cam", "components": [ { "type": "Camera", "backgroundColor": "#102030" },
        { "type": "CamColorSelector", "variants": ["#ff0000", "#00ff00", "#0000ff"],
          "patterns": ["#/Pattern"], "alternatePatternColor": "#ffffff80" } ] },
    { "name": "Pattern", "components": [ { "type": "SpriteRenderer", "color": "#000000" } ] } ]})";

class StageSelectorsTest : public testing::StageTest {
 protected:
  StageSelectorsTest() : StageTest(kStage) {}
  std::string Shown() {
    std::string out;
    for (const char* v : {"A", "B", "C"})
      if (stage->transform().Find(v)->gameObject().activeSelf()) out += v;
    return out;
  }
  Color CamColor() { return stage->GetComponentInChildren<Camera>()->backgroundColor; }
};

TEST_F(StageSelectorsTest, APickIsKeptByLaterStagesUntilReset) {
  Random::InitState(3);
  Place();
  int floor = StageFloorSelector::LastVariant, colour = CamColorSelector::LastVariant;
  // Asks only that a draw took place. The outcome may also be 3, for which Shown() is empty, so
  // the second load is compared with the first and not with a fixed floor.
  ASSERT_GE(floor, 0);
  std::string shown = Shown();
  Color cam = CamColor();
  Place();
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(CamColor(), cam);
  EXPECT_EQ(StageFloorSelector::LastVariant, floor);
  EXPECT_EQ(CamColorSelector::LastVariant, colour);
}

TEST_F(StageSelectorsTest, TheLastOutcomeShowsNoFloorAndKeepsTheSceneColour) {
  StageFloorSelector::LastVariant = 3;
  CamColorSelector::LastVariant = 3;
  Place();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(CamColor(), (Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));
  EXPECT_EQ(stage->transform().Find("Pattern")->gameObject().GetComponent<SpriteRenderer>()->color,
            Color::black());

  StageFloorSelector::LastVariant = 1;
  CamColorSelector::LastVariant = 2;
  Place();
  EXPECT_EQ(Shown(), "B");
  // Variant 2 is #0000ff. A picked colour also gives the pattern its alternatePatternColor, with
  // an alpha of 80 hex or 0.502, whereas outcome 3 above left the pattern black.
  EXPECT_EQ(CamColor(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(stage->transform().Find("Pattern")->gameObject().GetComponent<SpriteRenderer>()->color.a,
            0x80 / 255.0f);
}

TEST_F(StageSelectorsTest, RollsCoverEveryVariantAndTheSceneColour) {
  std::set<int> floors, colours;
  for (int i = 0; i < 200; ++i) {
    // Without this reset the first pick would be kept and each set would end up with a single
    // number.
    StageFloorSelector::LastVariant = -1;
    CamColorSelector::LastVariant = -1;
    Place();
    floors.insert(StageFloorSelector::LastVariant);
    colours.insert(CamColorSelector::LastVariant);
  }
  EXPECT_EQ(floors, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(StageSelectorsTest, ThreeColoursLeaveTheSceneColourOneTimeInFour) {
  Random::InitState(42);
  constexpr int kRolls = 2000;
  int sceneColour = 0;
  for (int i = 0; i < kRolls; ++i) {
    CamColorSelector::LastVariant = -1;
    Place();
    // None of the variants equals the scene's #102030, so a match means outcome 3; the comparison
    // adds 1 or 0.
    sceneColour += CamColor() == Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1};
  }
  // For 2000 rolls at one in four the standard deviation is about 0.0097, so the tolerance is
  // three of them, a count of 440 to 560. The fixed seed keeps the result repeatable.
  EXPECT_NEAR(sceneColour / double(kRolls), 0.25, 0.03);
}

}  // namespace
}  // namespace klonkaro
