#include "platform/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"

namespace klonkaro {
namespace {

constexpr double kFrame = 0.1;

class TrailRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.time().maximumDeltaTime = 1;
    world.CreateObject("Camera").AddComponent<Camera>();
    trail = &world.CreateObject("Trail").AddComponent<TrailRenderer>();
    trail->time = 0.35f;
    trail->startWidth = 0.5f;
    trail->endWidth = 0;
    trail->minVertexDistance = 0.05f;
  }
  void MoveAndTick(Vector3 p) {
    trail->transform().SetPosition(p);
    world.Tick(kFrame);
  }

  World world;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, RecordsMovementAndForgetsOldPoints) {
  for (int i = 0; i < 3; ++i) MoveAndTick({i * 1.0f, 0, 0});
  EXPECT_EQ(trail->positionCount(), 3);
  MoveAndTick({2.01f, 0, 0});  // closer than minVertexDistance: not recorded
  EXPECT_EQ(trail->positionCount(), 3);
  for (int i = 0; i < 4; ++i) MoveAndTick({2.01f, 0, 0});
  // Standing still: only the last record lives (re-recorded once the old ones expire).
  EXPECT_EQ(trail->positionCount(), 1);

  trail->emitting = false;
  for (int i = 0; i < 5; ++i) MoveAndTick({5.0f + i, 0, 0});
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, NarrowsTowardTheTail) {
  for (int i = 0; i < 3; ++i) MoveAndTick({i * 1.0f, 0, 0});
  const auto& batches = world.Service<RenderService>().drawList().Batches();
  ASSERT_EQ(batches.size(), 1u);
  const DrawBatch& b = batches[0];
  // Records at ages 0.2, 0.1 and 0 (where the head is), oldest first; the outer rows are the
  // width plus the fade, 72 pixels per unit.
  auto width = [&](size_t i) {
    return Vector2::Distance(b.vertices[i * 4].position, b.vertices[i * 4 + 3].position);
  };
  EXPECT_NEAR(width(0), 0.5f * (1 - 0.2f / 0.35f) * 72 + 1, 0.05f);
  EXPECT_NEAR(width(1), 0.5f * (1 - 0.1f / 0.35f) * 72 + 1, 0.05f);
  EXPECT_NEAR(width(2), 0.5f * 72 + 1, 0.05f);
}

TEST_F(TrailRendererTest, ReenablingStartsAFreshTrail) {
  for (int i = 0; i < 3; ++i) MoveAndTick({i * 1.0f, 0, 0});
  trail->gameObject().SetActive(false);
  trail->gameObject().SetActive(true);
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace klonkaro
