/*
 * Checks how an orthographic camera maps between world points, screen points and pixels, and how
 * the main camera is chosen. The parameterized fixture builds a world with a downward-looking
 * camera for each screen size, and its tests compare hand-computed positions in both directions.
 * The screen size reaches the camera through the world's RenderService, so the fixture sets it
 * there and not on the camera. The plain tests build their own world and rely on its defaults.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/world.h"
#include "platform/render/render_service.h"

namespace klonkaro {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct Screen {
  int width, height;
};

class CameraProjection : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    world.Service<RenderService>().SetScreenSize(GetParam().width, GetParam().height);
    GameObject& go = world.CreateObject("Camera");
    go.transform().SetPosition({2, 10, -1});
    go.transform().SetEulerAngles({90, 0, 0});
    camera = &go.AddComponent<Camera>();
    // This is half the view's height: 10 units fill the screen from bottom to top, which gives 72
    // pixels per unit at 720 high and 128 at 1280.
    camera->orthographicSize = 5;
  }
  World world;
  Camera* camera = nullptr;
};

TEST_P(CameraProjection, MapsTheViewRectangleOntoTheScreen) {
  const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
  const float halfWidth = 5 * w / h;
  EXPECT_FLOAT_EQ(camera->aspect(), w / h);
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), h / 10);
  struct Case {
    Vector3 world, screen;
  };
  // Screen z is the depth below the camera, its height of 10 minus the point's height, so the
  // point at y = 3 has depth 7.
  const Case cases[] = {
      {{2, 0, -1}, {w / 2, h / 2, 10}},          // under the camera: the centre
      {{2, 0, 4}, {w / 2, h, 10}},               // +z is up, 5 units to the top edge
      {{2, 3, -6}, {w / 2, 0, 7}},               // the bottom edge, from a raised point
      {{2 + halfWidth, 0, -1}, {w, h / 2, 10}},  // +x is right
      {{2 - halfWidth, 0, 4}, {0, h, 10}},       // top-left corner
      {{2.5f, 0, -0.5f}, {w / 2 + h / 20, h / 2 + h / 20, 10}},
  };
  for (const Case& c : cases) {
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    Vector2 pixel = camera->WorldToPixel(c.world);
    EXPECT_NEAR(pixel.x, c.screen.x, 1e-3f);
    // Screen points count y up from the bottom edge and pixels count it down from the top.
    EXPECT_NEAR(pixel.y, h - c.screen.y, 1e-3f);
  }
}

TEST_P(CameraProjection, TurnsWithTheRigAboutTheVerticalAxis) {
  GameObject& rig = world.CreateObject("Rig");
  rig.transform().SetEulerAngles({0, -90, 0});
  camera->transform().SetParent(&rig.transform(), false);
  // Setting the local pose after parenting replaces the fixture's pose, so the camera stands 10
  // above the rig at the origin.
  camera->transform().SetLocalPosition({0, 10, 0});
  camera->transform().SetLocalEulerAngles({90, 0, 0});
  const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
  // Turned a quarter: world +z runs to the screen's right and world -x to its top.
  ExpectNear(camera->WorldToScreenPoint({0, 0, 1}), {w / 2 + h / 10, h / 2, 10});
  ExpectNear(camera->WorldToScreenPoint({-1, 0, 0}), {w / 2, h / 2 + h / 10, 10});
  ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint({1.5f, 0, -2})), {1.5f, 0, -2});
  Vector2 d = camera->PixelDirection({0, 0, 1});
  EXPECT_NEAR(d.x, 1, 1e-5f);
  EXPECT_NEAR(d.y, 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraProjection, ::testing::Values(Screen{1280, 720}, Screen{720, 1280}),
                         [](const auto& info) {
                           // Test names in a suite must be unique, so a second size of either
                           // orientation would need another naming rule.
                           return info.param.width > info.param.height ? "Landscape" : "Portrait";
                         });

TEST(Camera, UnrotatedMatchesLookingDownAndZeroSizeStaysFinite) {
  World world;
  GameObject& go = world.CreateObject("Camera");
  Camera& cam = go.AddComponent<Camera>();
  ExpectNear(cam.WorldToScreenPoint({1, 0, 1}), {640 + 72, 360 + 72, 0});
  // A plain division by the view height would now be infinite, so each conversion has to guard
  // against zero.
  cam.orthographicSize = 0;
  Vector3 s = cam.WorldToScreenPoint({1, 0, 1});
  EXPECT_TRUE(s.isFinite());
  EXPECT_TRUE(cam.ScreenToWorldPoint({0, 0, 0}).isFinite());
  EXPECT_TRUE(std::isfinite(cam.pixelsPerUnit()));
}

TEST(Camera, MainIsTheFirstEnabledCamera) {
  World world;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& a = world.CreateObject("A").AddComponent<Camera>();
  Camera& b = world.CreateObject("B").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &a);
  a.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &b);
  // Coming back puts a behind b: the order is that of enabling, not of creation.
  a.gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), &b);
  b.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &a);
  world.Destroy(a.gameObject());
  world.FlushDestroyed();
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace klonkaro
