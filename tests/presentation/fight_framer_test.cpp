#include "presentation/fight_framer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "presentation/camera_border.h"
#include "presentation/camera_target.h"

namespace klonkaro {
namespace {

// A play area of x -16..16, z -9..9 framed on a 16:9 screen (the whole area: size 9).
class FightFramerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Service<RenderService>().SetScreenSize(1600, 900);
    Build();
  }
  void Build() {
    GameObject& rig = world.CreateObject("Rig");
    GameObject& camObject = world.CreateObject("Camera", &rig.transform());
    camObject.transform().SetLocalPosition({0, 20, 0});
    camera = &camObject.AddComponent<Camera>();
    camera->orthographicSize = 9;
    auto& border = world.CreateObject("Border").AddComponent<CameraBorder>();
    border.orthoCamera = camera;
    border.camRot = &rig.transform();
    for (auto* side : {&border.topBorder, &border.rightBorder, &border.downBorder, &border.leftBorder})
      *side = &world.CreateObject("Side").transform();
    framer = &rig.AddComponent<FightFramer>();
    framer->cam = camera;
    framer->smooth = 1000;  // settle within a frame
    border_ = &border;
  }
  Transform& Fighter(Vector3 at) {
    GameObject& go = world.CreateObject("Fighter");
    go.transform().SetPosition(at);
    go.AddComponent<CameraTarget>();
    return go.transform();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }
  World world;
  Camera* camera = nullptr;
  FightFramer* framer = nullptr;
  CameraBorder* border_ = nullptr;
};

TEST_F(FightFramerTest, CloseFightersAreShownAsCloseAsAllowedAndFollowed) {
  Fighter({3, 0, 1});
  Fighter({4, 0, 1});
  Frames(2);
  EXPECT_NEAR(camera->orthographicSize, 9 * 0.7f, 1e-3f);
  EXPECT_NEAR(framer->transform().position().x, 3.5f, 1e-3f);
  EXPECT_NEAR(framer->transform().position().z, 1, 1e-3f);
}

TEST_F(FightFramerTest, SpreadFightersWidenTheViewButNeverPastThePlayArea) {
  Transform& a = Fighter({-10, 0, 0});
  Transform& b = Fighter({10, 0, 0});
  Frames(2);
  // 20 apart plus the margins on a 16:9 screen: a half width of 12.5.
  EXPECT_NEAR(camera->orthographicSize, 12.5f * 9 / 16, 1e-3f);
  a.SetPosition({-15, 0, 8});
  b.SetPosition({15, 0, -8});
  Frames(2);
  EXPECT_NEAR(camera->orthographicSize, 9, 1e-3f);
  EXPECT_NEAR(framer->transform().position().x, 0, 1e-3f);
  EXPECT_NEAR(framer->transform().position().z, 0, 1e-3f);
}

// Fighters pressed against the wall at the top of the screen, under a HUD band of a tenth of the
// screen: upright and turned, they stay below the band, the wall meets its edge, and spread to
// the corners the whole play area fits below it.
TEST_F(FightFramerTest, FightersAtTheTopWallStayBelowTheHudBand) {
  struct Case {
    int width, height;
    Vector3 a, b;  // next to the wall shown at the top: +z upright, -x turned
    Vector3 topWall;
  };
  const Case cases[] = {
      {1600, 900, {3, 0, 8.5f}, {4, 0, 8.5f}, {0, 0, 9}},
      {900, 1600, {-15.5f, 0, 1}, {-15.5f, 0, 2}, {-16, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    world.Service<RenderService>().SetScreenSize(c.width, c.height);
    Frames(1);
    const float band = c.height / 10.0f;
    border_->SetHudBand(band);
    Transform& a = Fighter(c.a);
    Transform& b = Fighter(c.b);
    Frames(3);
    for (const Transform* fighter : {&a, &b}) EXPECT_GT(camera->WorldToPixel(fighter->position()).y, band);
    EXPECT_NEAR(camera->WorldToPixel(c.topWall).y, band, 0.5f)
        << "the view runs past the wall or short of it";

    a.SetPosition({-16, 0, -9});
    b.SetPosition({16, 0, 9});
    Frames(3);
    EXPECT_NEAR(camera->WorldToPixel(c.topWall).y, band, 0.5f);
    EXPECT_NEAR(camera->WorldToPixel(-c.topWall).y, float(c.height), 0.5f);
    world.Destroy(a.gameObject());
    world.Destroy(b.gameObject());
    Frames(1);
  }
}

// At the game's own smoothing the view takes a while to close in on fighters at the top wall; on
// every frame of it the part below the band shows nothing past the walls.
TEST_F(FightFramerTest, AViewStillSettlingStaysInsideTheWallsBelowTheBand) {
  framer->smooth = 3;
  Frames(1);
  const float band = 90;
  border_->SetHudBand(band);
  Fighter({-14, 0, 8.5f});
  Fighter({-13, 0, 8.5f});
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    const Vector2 topLeft = camera->WorldToPixel({-16, 0, 9});
    EXPECT_LE(topLeft.y, band + 0.5f) << "frame " << frame;
    // Room beside the side walls only while the view is wider than the field.
    if (camera->orthographicSize * 16 / 9 < 16) {
      EXPECT_LE(topLeft.x, 0.5f) << "frame " << frame;
    }
  }
  // Closed in as far as allowed: 0.7 of the whole view, which a band of a tenth makes 10.
  EXPECT_NEAR(camera->orthographicSize, 7, 0.05f);
}

}  // namespace
}  // namespace klonkaro
