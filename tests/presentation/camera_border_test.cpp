/*
 * Checks how a CameraBorder turns a camera and places four walls for a given screen size. Make()
 * builds a rig, a camera under it and a border with its sides, then runs one frame; the tests read
 * the wall positions, the camera's size and the rig's angle. Later screen changes take effect in
 * the next world tick, while the effect of SetHudBand() is checked without one. The flags
 * isRotated and current are static members, so they belong to the class and not to one border.
 */
#include "presentation/camera_border.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"

namespace klonkaro {
namespace {

class CameraBorderTest : public ::testing::Test {
 protected:
  // Builds a fresh rig, camera and border in the same world; objects of an earlier call stay
  // there, and camera points to the newest one. The size of 5 is set before the tick because the
  // wall positions the tests expect are multiples of it.
  CameraBorder& Make(int width, int height, bool ignoreRotation, bool changeRatio) {
    world.Service<RenderService>().SetScreenSize(width, height);
    GameObject& rig = world.CreateObject("Rig");
    camera = &world.CreateObject("Camera", &rig.transform()).AddComponent<Camera>();
    camera->orthographicSize = 5;
    auto& border = world.CreateObject("Border").AddComponent<CameraBorder>();
    border.orthoCamera = camera;
    border.camRot = &rig.transform();
    border.ignoreRotation = ignoreRotation;
    border.changeRatio = changeRatio;
    for (auto* side : {&border.topBorder, &border.rightBorder, &border.downBorder, &border.leftBorder})
      *side = &world.CreateObject("Side").transform();
    // The sides are created without a position; the border places them during this frame, so a
    // test can read them as soon as Make() returns.
    world.Tick(1.0 / 60);
    return border;
  }

  World world;
  Camera* camera = nullptr;
};

TEST_F(CameraBorderTest, PortraitPhoneTurnsTheViewAndPlacesBordersAsForLandscape) {
  CameraBorder& border = Make(1080, 1920, false, false);
  EXPECT_TRUE(CameraBorder::isRotated);
  EXPECT_EQ(CameraBorder::current.get(), &border);
  EXPECT_NEAR(border.camRot->localEulerAngles().y, 270, 1e-3f);
  // On a turned view the screen's height covers the world's x axis, so the size, half of that
  // height, becomes the half width: 5 * 1920 / 1080 = 8.889. The walls keep the landscape layout,
  // 5 along z and 8.889 along x.
  EXPECT_NEAR(camera->orthographicSize, 5 * 1920.0f / 1080.0f, 1e-4f);
  EXPECT_NEAR(border.topBorder->position().z, 5, 1e-5f);
  EXPECT_NEAR(border.downBorder->position().z, -5, 1e-5f);
  EXPECT_NEAR(border.rightBorder->position().x, 5 * 1920.0f / 1080.0f, 1e-4f);
  EXPECT_NEAR(border.leftBorder->position().x, -5 * 1920.0f / 1080.0f, 1e-4f);

  // Started after Make() so that a line from the first layout isn't counted. The second tick below
  // brings no new size and must add no line.
  LogCapture log;
  world.Service<RenderService>().SetScreenSize(1920, 1080);
  world.Tick(1.0 / 60);
  world.Tick(1.0 / 60);
  EXPECT_FALSE(CameraBorder::isRotated);
  EXPECT_NEAR(border.camRot->localEulerAngles().y, 0, 1e-3f);
  EXPECT_NEAR(camera->orthographicSize, 5, 1e-5f);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "Screen size changed! False");
}

// The walls are placed around the play area, not around the camera: a framer has moved and zoomed
// it by the time the window is resized or the phone turned.
TEST_F(CameraBorderTest, WallsFollowEveryChangeOfTheScreenAroundThePlayArea) {
  CameraBorder& border = Make(1280, 720, false, false);
  // A border that measured from the moved rig and the zoomed size would put the top wall at -1 +
  // 3.5 = 2.5 instead of 5.
  border.camRot->SetPosition({3, 0, -1});
  camera->orthographicSize = 3.5f;
  struct Screen {
    int width, height;
    bool turned;
    float halfWidth;  // the play area's, along x; its half-depth along z stays 5
  };
  for (const Screen& screen :
       {Screen{1024, 768, false, 5 * 4 / 3.0f}, Screen{768, 1024, true, 5 * 4 / 3.0f},
        Screen{1080, 2340, true, 5 * 2340 / 1080.0f}, Screen{2340, 1080, false, 5 * 2340 / 1080.0f},
        Screen{1280, 720, false, 5 * 16 / 9.0f}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    world.Service<RenderService>().SetScreenSize(screen.width, screen.height);
    world.Tick(1.0 / 60);
    EXPECT_EQ(CameraBorder::isRotated, screen.turned);
    EXPECT_NEAR(border.topBorder->position().z, 5, 1e-4f);
    EXPECT_NEAR(border.downBorder->position().z, -5, 1e-4f);
    EXPECT_NEAR(border.rightBorder->position().x, screen.halfWidth, 1e-4f);
    EXPECT_NEAR(border.leftBorder->position().x, -screen.halfWidth, 1e-4f);
    EXPECT_NEAR(border.topBorder->position().x, 0, 1e-4f);
    EXPECT_NEAR(border.rightBorder->position().z, 0, 1e-4f);
  }
}

// The walls stay where they are in the world; seen through the camera, their rectangle spans the
// screen's height below the band, in the middle across.
TEST_F(CameraBorderTest, HudBandFitsTheWallsBelowItWithoutMovingThem) {
  struct Case {
    int width, height;
    float band;
    float bandShown;  // the band the view clears: at most half the screen
  };
  for (const Case& c : {Case{1280, 720, 108, 108}, Case{390, 844, 143, 143}, Case{1280, 720, 600, 360}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " band " +
                 std::to_string(c.band));
    CameraBorder& border = Make(c.width, c.height, false, false);
    const Vector3 top = border.topBorder->position(), right = border.rightBorder->position();
    border.SetHudBand(c.band);
    EXPECT_EQ(border.topBorder->position(), top);
    EXPECT_EQ(border.rightBorder->position(), right);
    struct Box {
      float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    };
    // Takes the extremes over all four sides, since the wall at the top of the screen depends on
    // the turn: for 390x844 it is the left one.
    auto wallsOnScreen = [&] {
      Box b;
      for (auto* side : {&border.topBorder, &border.rightBorder, &border.downBorder, &border.leftBorder}) {
        const Vector2 p = camera->WorldToPixel((*side)->position());
        b = {std::min(b.minX, p.x), std::max(b.maxX, p.x), std::min(b.minY, p.y), std::max(b.maxY, p.y)};
      }
      return b;
    };
    // No tick runs after SetHudBand(), so the view has to be adjusted by the call itself. Pixel y
    // grows downward, which makes the smallest y the edge that meets the band.
    const Box shown = wallsOnScreen();
    EXPECT_NEAR(shown.minY, c.bandShown, 0.5f);
    EXPECT_NEAR(shown.maxY, c.height, 0.5f);
    EXPECT_NEAR(shown.minX + shown.maxX, c.width, 0.5f);
    // The rectangle shrinks by the same factor both ways. For 1280x720 and a band of 108 that is 1
    // - 108 / 720 = 0.85, so it is 1088 pixels wide, from 96 to 1184; a band of 600 is cut to 360
    // and leaves 640.
    EXPECT_NEAR(shown.maxX - shown.minX, c.width * (1 - c.bandShown / c.height), 0.5f);

    border.SetHudBand(0);  // the HUD gone: the walls on the screen's edges again
    const Box edges = wallsOnScreen();
    EXPECT_NEAR(edges.minY, 0, 0.5f);
    EXPECT_NEAR(edges.maxX - edges.minX, c.width, 0.5f);
  }
}

TEST_F(CameraBorderTest, SquareScreenWidensTheViewWhenRotationIsIgnored) {
  CameraBorder& border = Make(1000, 1000, true, true);
  EXPECT_FALSE(CameraBorder::isRotated);
  // With both flags set the size grows to 6.667, the half width that a 4:3 screen has at size 5.
  // At aspect 1 half width and half depth are equal, so the walls stand at 6.667 both ways.
  EXPECT_NEAR(camera->orthographicSize, 5 * 1.3333334f, 1e-4f);
  EXPECT_NEAR(border.topBorder->position().z, 5 * 1.3333334f, 1e-4f);
  EXPECT_NEAR(border.rightBorder->position().x, 5 * 1.3333334f, 1e-4f);
  EXPECT_NEAR(border.camRot->localEulerAngles().y, 0, 1e-3f);
}

}  // namespace
}  // namespace klonkaro
