/*
 * Checks how DrawList groups quads into batches. Geometry goes in through AddRect under the list's
 * current layer and clip, and Batches() returns it sorted and merged by layer, order, texture and
 * clip. The tests feed quads in awkward sequences, then look at the batch count, keys, vertices
 * and indices. Layer and clip are sticky state that applies to later quads until it is changed or
 * cleared.
 */
#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

namespace klonkaro {
namespace {

constexpr Rect kFullUv{0, 0, 1, 1};

// Position matters only to tests that pass x; the others vary just the key that decides the batch.
void Quad(DrawList& list, int order, TextureId texture, float x = 0) {
  list.AddRect(order, texture, {x, 0, 10, 10}, kFullUv, {});
}

TEST(DrawList, SameOrderAndTextureMergeAcrossInterleaving) {
  DrawList list;
  Quad(list, 0, 1, 0);
  Quad(list, 0, 2, 20);
  Quad(list, 0, 1, 40);
  const auto& batches = list.Batches();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].texture, 1u);  // first used first
  EXPECT_EQ(batches[0].vertices.size(), 8u);
  EXPECT_EQ(batches[0].indices.size(), 12u);
  EXPECT_EQ(batches[1].texture, 2u);
  EXPECT_EQ(batches[1].vertices.size(), 4u);
  // The second quad of the merged run keeps its own vertices and points at them.
  EXPECT_FLOAT_EQ(batches[0].vertices[4].position.x, 40);
  // Indices count from the batch's own first vertex, so the second quad's start at 4, after the
  // four vertices of the first.
  for (uint32_t i : batches[0].indices) EXPECT_LT(i, batches[0].vertices.size());
  EXPECT_EQ(batches[0].indices[6], 4u);
}

TEST(DrawList, BatchesFollowLayerThenOrderThenFirstUse) {
  DrawList list;
  list.SetLayer(1);
  Quad(list, -10, 1);
  list.SetLayer(0);
  Quad(list, 5, 1);
  Quad(list, -1, 3);
  Quad(list, 2, 2);
  Quad(list, 2, 1);
  Quad(list, -1, 1);
  struct Expected {
    int layer, order;
    TextureId texture;
  };
  // First use counts within one layer and order: texture 1 is the first one drawn overall, yet at
  // order -1 it follows texture 3, which was used there earlier.
  const Expected expected[] = {{0, -1, 3}, {0, -1, 1}, {0, 2, 2}, {0, 2, 1}, {0, 5, 1}, {1, -10, 1}};
  const auto& batches = list.Batches();
  ASSERT_EQ(batches.size(), std::size(expected));
  for (size_t i = 0; i < batches.size(); ++i) {
    EXPECT_EQ(batches[i].layer, expected[i].layer) << i;
    EXPECT_EQ(batches[i].order, expected[i].order) << i;
    EXPECT_EQ(batches[i].texture, expected[i].texture) << i;
  }
}

TEST(DrawList, ClipSplitsRunsAndUnclippedGeometryMerges) {
  DrawList list;
  Quad(list, 0, 1);
  list.SetClip(Rect{0, 0, 50, 50});
  Quad(list, 0, 1);
  // The rectangles overlap from 25 to 50 on both axes, which leaves a 25 x 25 clip at (25, 25).
  list.SetClip(Rect::Intersect({0, 0, 50, 50}, {25, 25, 100, 100}));
  Quad(list, 0, 1);
  list.SetClip(std::nullopt);
  // This quad joins the very first one despite the clipped quads between them, so that batch ends
  // with 8 vertices.
  Quad(list, 0, 1);
  const auto& batches = list.Batches();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_FALSE(batches[0].clip.has_value());
  EXPECT_EQ(batches[0].vertices.size(), 8u);
  EXPECT_EQ(batches[1].clip, (Rect{0, 0, 50, 50}));
  EXPECT_EQ(batches[2].clip, (Rect{25, 25, 25, 25}));
}

TEST(DrawList, ClearStartsAFreshFrame) {
  DrawList list;
  list.SetLayer(3);
  list.SetClip(Rect{0, 0, 5, 5});
  Quad(list, 0, 1);
  Quad(list, 1, 2);
  ASSERT_EQ(list.Batches().size(), 2u);
  list.Clear();
  EXPECT_TRUE(list.Batches().empty());
  EXPECT_EQ(list.vertexCount(), 0u);
  EXPECT_EQ(list.layer(), 0);
  EXPECT_FALSE(list.clip().has_value());
  // Neither layer nor clip is set again here, so the batch shows the values that Clear restored.
  Quad(list, 7, 2);
  const auto& batches = list.Batches();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].order, 7);
  EXPECT_EQ(batches[0].layer, 0);
  EXPECT_FALSE(batches[0].clip.has_value());
  EXPECT_EQ(batches[0].vertices.size(), 4u);
}

TEST(DrawList, BatchesRefreshAfterMoreGeometry) {
  DrawList list;
  Quad(list, 0, 1);
  ASSERT_EQ(list.Batches().size(), 1u);
  Quad(list, 1, 1);
  // The list has already been batched once; this quad must still join the order 0 batch, giving it
  // 8 vertices.
  Quad(list, 0, 1);
  const auto& batches = list.Batches();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].vertices.size(), 8u);
  EXPECT_EQ(list.triangleCount(), 6u);
}

TEST(DrawList, RectMapsCornersToUvCorners) {
  DrawList list;
  list.AddRect(0, 1, {10, 20, 30, 40}, {0.25f, 0.5f, 0.5f, 0.25f}, {1, 2, 3, 4});
  const auto& v = list.Batches()[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].position, (Vector2{10, 20}));
  EXPECT_EQ(v[0].uv, (Vector2{0.25f, 0.5f}));
  // Vertices 0 and 2 are opposite corners: (10 + 30, 20 + 40) is (40, 60), and the uv is (0.25 +
  // 0.5, 0.5 + 0.25).
  EXPECT_EQ(v[2].position, (Vector2{40, 60}));
  EXPECT_EQ(v[2].uv, (Vector2{0.75f, 0.75f}));
  EXPECT_EQ(v[1].color, (Rgba8{1, 2, 3, 4}));
}

}  // namespace
}  // namespace klonkaro
