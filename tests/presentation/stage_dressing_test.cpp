// A stage's colours, prop sets and shadows, from a small stage of the same shape as the game's.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/core/random.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/painter.h"
#include "presentation/shadow_parent.h"
#include "presentation/stage_colorer.h"
#include "presentation/stage_test.h"

namespace klonkaro {
namespace {

// References beginning with #/ are paths from the stage's root. Two prop sets hold one prop each,
// and each prop has two looks, which makes four possible dressings. The camera starts black and
// the sprites name no colour, so the colours found after loading come from the components under
// test. Shadows holds an active sprite, an inactive one and a line, which must all end up in the
// same colour.
constexpr const char* kStage = R"({"name": "Stage", "components": [
    { "type": "StageColorer", "camColor": "#e0d0b0",
      "colorings": [ { "color": "#ff0000", "painters": ["#/Floor", "#/Props/Crates/Crate"] },
                     { "color": "#00ff00", "painters": ["#/Props/Cones/Cone"] } ] },
    { "type": "TrashStageSelector", "variants": ["#/Props/Crates", "#/Props/Cones"] } ],
  "children": [
    { "name": "Cam", "components": [ { "type": "Camera", "backgroundColor": "#000000" } ] },
    { "name": "Floor", "components": [ { "type": "Painter" }, { "type": "SpriteRenderer", "sortingOrder": 3 } ] },
    { "name": "Props", "children": [
      { "name": "Crates", "children": [
        { "name": "Crate", "components": [ { "type": "Painter" },
            { "type": "TrashItem", "subvariants": ["#/Props/Crates/Crate/Big", "#/Props/Crates/Crate/Small"] } ],
          "children": [ { "name": "Big", "components": [ { "type": "SpriteRenderer" } ] },
                        { "name": "Small", "components": [ { "type": "SpriteRenderer" } ] } ] } ] },
      { "name": "Cones", "children": [
        { "name": "Cone", "components": [ { "type": "Painter" },
            { "type": "TrashItem", "subvariants": ["#/Props/Cones/Cone/Tall", "#/Props/Cones/Cone/Flat"] } ],
          "children": [ { "name": "Tall", "components": [ { "type": "SpriteRenderer" } ] },
                        { "name": "Flat", "components": [ { "type": "SpriteRenderer" } ] } ] } ] } ] },
    { "name": "Shadows", "components": [ { "type": "ShadowParent" } ], "children": [
      { "name": "Blob", "components": [ { "type": "SpriteRenderer" } ] },
      { "name": "Hidden", "active": false, "components": [ { "type": "SpriteRenderer" } ] },
      { "name": "Streak", "components": [ { "type": "LineRenderer" } ] } ] } ]})";

class StageDressingTest : public testing::StageTest {
 protected:
  StageDressingTest() : StageTest(kStage) {}
  // The result of Find() is dereferenced as it is, so path must name an object in kStage, written
  // from the root without a leading slash.
  GameObject& At(const std::string& path) { return stage->transform().Find(path)->gameObject(); }
  Color SpriteColor(const std::string& path) { return At(path).GetComponent<SpriteRenderer>()->color; }
  // "Crates/Big": the shown prop set and the look of its prop.
  std::string Dressing() {
    std::string out;
    for (const char* set : {"Crates", "Cones"})
      if (At(std::string("Props/") + set).activeSelf()) out += set;
    // Asks for activeInHierarchy and not activeSelf, since a look inside the hidden set may be
    // switched on itself and would then be listed too. Only the last part of the path is added:
    // Crates/Crate/Big gives /Big.
    for (const char* look : {"Crates/Crate/Big", "Crates/Crate/Small", "Cones/Cone/Tall", "Cones/Cone/Flat"})
      if (At(std::string("Props/") + look).activeInHierarchy())
        out += std::string("/") + (strrchr(look, '/') + 1);
    return out;
  }

  const Color red{1, 0, 0, 1};
};

TEST_F(StageDressingTest, ColoursTheCameraAndEveryPainterOfEachColoring) {
  Place();
  const Color cam = stage->GetComponentInChildren<Camera>()->backgroundColor;
  EXPECT_NEAR(cam.r, 0xe0 / 255.0f, 1e-6f);
  EXPECT_NEAR(cam.b, 0xb0 / 255.0f, 1e-6f);
  EXPECT_EQ(SpriteColor("Floor"), red);
  EXPECT_EQ(At("Floor").GetComponent<SpriteRenderer>()->sortingOrder, 3);
  EXPECT_EQ(At("Floor").GetComponent<Painter>()->color, red);
  // The prop set is drawn at random and no seed is set here, so Cone may be hidden. The painter's
  // own color is checked because it is set either way.
  EXPECT_EQ(At("Props/Cones/Cone").GetComponent<Painter>()->color, (Color{0, 1, 0, 1}));
}

TEST_F(StageDressingTest, ShadowsTakeTheStageColourAQuarterTowardGreyOpaque) {
  Place();
  const Color cam = stage->GetComponentInChildren<Camera>()->backgroundColor;
  const Color shadow = SpriteColor("Shadows/Blob");
  // The shadow has to come from the colour that StageColorer gave the camera: red e0 is 0.878, and
  // 0.878 + (0.5 - 0.878) * 0.25 = 0.784. Taken from the black written in kStage, it would be
  // 0.125.
  EXPECT_NEAR(shadow.r, cam.r + (0.5f - cam.r) * 0.25f, 1e-6f);
  EXPECT_NEAR(shadow.g, cam.g + (0.5f - cam.g) * 0.25f, 1e-6f);
  EXPECT_NEAR(shadow.b, cam.b + (0.5f - cam.b) * 0.25f, 1e-6f);
  EXPECT_EQ(shadow.a, 1.0f);
  EXPECT_EQ(SpriteColor("Shadows/Hidden"), shadow);
  EXPECT_EQ(At("Shadows/Streak").GetComponent<LineRenderer>()->startColor, shadow);
  EXPECT_EQ(At("Shadows/Streak").GetComponent<LineRenderer>()->endColor, shadow);
  // Alpha goes a quarter toward 1 and not toward 0.5: 0.6 + 0.4 * 0.25 = 0.7. An opaque stage
  // colour therefore gives an opaque shadow.
  const Color halfClear = ShadowParent::ShadowOf({1, 0, 0.5f, 0.6f});
  EXPECT_NEAR(halfClear.r, 0.875f, 1e-6f);
  EXPECT_NEAR(halfClear.g, 0.125f, 1e-6f);
  EXPECT_NEAR(halfClear.b, 0.5f, 1e-6f);
  EXPECT_NEAR(halfClear.a, 0.7f, 1e-6f);
}

TEST_F(StageDressingTest, EachLoadShowsOnePropSetInOneLookAndDrawsAgain) {
  Random::InitState(11);
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    Place();
    seen.insert(Dressing());
  }
  // Equality also rules out mixtures: two looks shown at once would add a string such as
  // Crates/Big/Small.
  EXPECT_EQ(seen, (std::set<std::string>{"Crates/Big", "Crates/Small", "Cones/Tall", "Cones/Flat"}));
}

}  // namespace
}  // namespace klonkaro
