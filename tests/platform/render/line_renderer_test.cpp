/*
 * Checks the geometry that LineRenderer produces, by reading the vertices back from the render
 * service's draw list. The fixture sets up a camera and one line; a test changes the line's
 * fields, draws, and turns groups of four vertices back into a pixel position or a width. Nothing
 * needs a window or a backend, since the draw list is inspected directly.
 */
#include "platform/render/line_renderer.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"

namespace klonkaro {
namespace {

// 1280 x 720, 10 units tall: 72 pixels per unit, the origin at (640, 360).
class LineRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& cam = world.CreateObject("Camera");
    cam.transform().SetPosition({0, 10, 0});
    cam.AddComponent<Camera>();
    line = &world.CreateObject("Line").AddComponent<LineRenderer>();
  }
  // The result refers to a batch inside the service's draw list, so read what you need from it
  // before drawing again.
  const DrawBatch& Draw() {
    world.Service<RenderService>().Draw(0);
    const auto& batches = world.Service<RenderService>().drawList().Batches();
    EXPECT_EQ(batches.size(), 1u);
    return batches.front();
  }
  // The strip has four vertices per point; the middle two straddle the point.
  static Vector2 PointPixel(const DrawBatch& b, size_t i) {
    return (b.vertices[i * 4 + 1].position + b.vertices[i * 4 + 2].position) * 0.5f;
  }
  // Measures between the two middle vertices, so the strip's outer vertices are not part of this
  // width.
  static float CoreWidth(const DrawBatch& b, size_t i) {
    return Vector2::Distance(b.vertices[i * 4 + 1].position, b.vertices[i * 4 + 2].position);
  }

  World world;
  LineRenderer* line = nullptr;
};

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
  line->useWorldSpace = false;
  line->positions = {{0, 0, 0}, {1, 0, 0}};
  line->transform().SetPosition({2, 0, 1});
  line->transform().SetEulerAngles({0, -90, 0});  // local +x now points along world +z
  line->transform().SetLocalScale({2, 2, 2});
  const DrawBatch& b = Draw();
  // The first point lands on the object at (2, 0, 1). The second is scaled to 2 units and turned
  // to +z, so it lands at (2, 0, 3), 216 pixels above the centre.
  Vector2 a = PointPixel(b, 0), c = PointPixel(b, 1);
  EXPECT_NEAR(a.x, 640 + 144, 1e-3f);
  EXPECT_NEAR(a.y, 360 - 72, 1e-3f);
  EXPECT_NEAR(c.x, 640 + 144, 1e-3f);
  EXPECT_NEAR(c.y, 360 - 72 - 144, 1e-3f);

  // Now the object's pose is ignored and the second point is simply world (1, 0, 0).
  line->useWorldSpace = true;
  const DrawBatch& w = Draw();
  EXPECT_NEAR(PointPixel(w, 1).x, 640 + 72, 1e-3f);
  EXPECT_NEAR(PointPixel(w, 1).y, 360, 1e-3f);
}

TEST_F(LineRendererTest, WidthAndColourRunAlongTheLength) {
  // The spacing is uneven on purpose for the check: the middle point is 1 of 4 units along, so
  // blending by point index would give a half and not a quarter.
  line->positions = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
  line->startWidth = 0.1f;
  line->endWidth = 0.5f;
  line->widthMultiplier = 2;
  line->SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
  const DrawBatch& b = Draw();
  // A quarter of the way: width 0.2 x 2 units, a quarter blue. The solid core is a pixel narrower.
  EXPECT_NEAR(CoreWidth(b, 1), 0.4f * 72 - 1, 1e-2f);
  EXPECT_NEAR(CoreWidth(b, 0), 0.2f * 72 - 1, 1e-2f);
  EXPECT_NEAR(CoreWidth(b, 2), 1.0f * 72 - 1, 1e-2f);
  EXPECT_EQ(b.vertices[4 + 1].color, Rgba8::From({0.75f, 0, 0.25f, 1}));
  EXPECT_EQ(b.vertices[8 + 1].color, (Rgba8{0, 0, 255, 255}));
}

TEST_F(LineRendererTest, PositionAccessorsIgnoreBadIndices) {
  line->SetPositionCount(2);
  line->SetPosition(1, {3, 0, 0});
  // Index 2 equals the count, one past the last point. Writes outside the range are dropped and do
  // not grow the line.
  line->SetPosition(2, {9, 9, 9});
  line->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line->GetPosition(1), (Vector3{3, 0, 0}));
  EXPECT_EQ(line->GetPosition(0), Vector3::zero());
  EXPECT_EQ(line->GetPosition(5), Vector3::zero());
  // A negative count is treated as zero, and a line without points adds no batch.
  line->SetPositionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
  world.Service<RenderService>().Draw(0);
  EXPECT_TRUE(world.Service<RenderService>().drawList().Batches().empty());
}

TEST_F(LineRendererTest, LoopsCloseTheLine) {
  line->positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
  line->loop = true;
  // The closing segment reuses the first point's four vertices, so the count stays at 4 per point.
  const DrawBatch& b = Draw();
  // Three points, three segments of three quads each, no end caps.
  EXPECT_EQ(b.vertices.size(), 12u);
  EXPECT_EQ(b.indices.size(), 3u * 3 * 6);
}

}  // namespace
}  // namespace klonkaro
