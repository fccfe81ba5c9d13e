/*
 * Checks the geometry a shape painter puts into a draw list by rasterising it on the CPU, without
 * a backend or a window. A test draws into the fixture's list, then Coverage finds the triangles
 * under a point and samples the atlas through TexelAlpha, and ExpectSoftEdge compares three such
 * points across an outline. ExpectSane looks at the raw vertices and indices instead. Shapes pile
 * up in the list until Clear, so measuring a second shape in the same place needs a clear first.
 */
#include "platform/render/shape_painter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace klonkaro {
namespace {

class ShapePainterTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: the atlas needs the registry, and the painter needs
  // the list and the atlas.
  TextureRegistry textures;
  ShapeAtlas atlas{textures};
  DrawList list;
  ShapePainter painter{list, atlas};

  // Bilinear sample of the atlas alpha, clamped at the borders. Texel centres lie at half texels,
  // hence the 0.5: in an image 64 wide, u = 0.5 gives x = 31.5, an equal mix of texels 31 and 32.
  float TexelAlpha(Vector2 uv) const {
    const Image& img = textures.Get(atlas.texture())->image;
    float x = uv.x * img.width - 0.5f, y = uv.y * img.height - 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int tx, int ty) {
      tx = std::clamp(tx, 0, img.width - 1);
      ty = std::clamp(ty, 0, img.height - 1);
      return img.texel(tx, ty)[3] / 255.0f;
    };
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
           (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
  }

  // What a bilinear rasteriser shows at `p` for a single shape: vertex alpha times texel alpha
  // of the triangle covering p (the most covering one where triangles share an edge).
  float Coverage(Vector2 p) {
    float best = 0;
    for (const DrawBatch& b : list.Batches()) {
      // Adding to t rather than subtracting from the unsigned size keeps an empty index list from
      // wrapping round.
      for (size_t t = 0; t + 2 < b.indices.size(); t += 3) {
        const DrawVertex& a = b.vertices[b.indices[t]];
        const DrawVertex& c1 = b.vertices[b.indices[t + 1]];
        const DrawVertex& c2 = b.vertices[b.indices[t + 2]];
        Vector2 e1 = c1.position - a.position, e2 = c2.position - a.position, d = p - a.position;
        float det = e1.x * e2.y - e1.y * e2.x;
        if (std::fabs(det) < 1e-9f) continue;
        // Barycentric weights: u belongs to c1, v to c2 and the rest to a. Dividing by the signed
        // determinant makes either winding work.
        float u = (d.x * e2.y - d.y * e2.x) / det, v = (e1.x * d.y - e1.y * d.x) / det;
        // The slack keeps a point on a shared edge from falling between both triangles through
        // rounding.
        if (u < -1e-4f || v < -1e-4f || u + v > 1 + 1e-4f) continue;
        float w = 1 - u - v;
        float alpha = (a.color.a * w + c1.color.a * u + c2.color.a * v) / 255.0f;
        Vector2 uv = a.uv * w + c1.uv * u + c2.uv * v;
        if (b.texture == atlas.texture()) alpha *= TexelAlpha(uv);
        best = std::max(best, alpha);
      }
    }
    return best;
  }

  // Solid a pixel and a half inside, clear a pixel and a half outside, half-covered on the edge.
  // `tolerance` allows for the edge's place: polygons (rings, large circles) stray up to a
  // quarter pixel.
  void ExpectSoftEdge(Vector2 edge, Vector2 outward, float tolerance = 0.15f) {
    // The direction must have unit length, as it is scaled in pixels. For a circle of radius 20 at
    // x = 300 the samples lie at 318.5, 320 and 321.5.
    EXPECT_GT(Coverage(edge - outward * 1.5f), 0.95f) << edge.x << "," << edge.y;
    EXPECT_NEAR(Coverage(edge), 0.5f, tolerance) << edge.x << "," << edge.y;
    EXPECT_LT(Coverage(edge + outward * 1.5f), 0.05f) << edge.x << "," << edge.y;
  }

  void ExpectSane() {
    for (const DrawBatch& b : list.Batches()) {
      for (const DrawVertex& v : b.vertices) {
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        EXPECT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
      }
      EXPECT_EQ(b.indices.size() % 3, 0u);
      for (uint32_t i : b.indices) EXPECT_LT(i, b.vertices.size());
    }
  }
};

TEST_F(ShapePainterTest, CirclesHaveASoftEdgeAtTheirRadiusAtEverySize) {
  for (float radius : {2.5f, 7.0f, 20.0f, 50.0f, 128.0f, 129.0f, 290.0f}) {
    list.Clear();
    Vector2 c{300, 300};
    painter.Circle(0, c, radius, {});
    EXPECT_GT(Coverage(c), 0.99f);
    for (Vector2 dir : {Vector2{1, 0}, Vector2{0, -1}, Vector2{0.6f, 0.8f}})
      ExpectSoftEdge(c + dir * radius, dir, radius > 128 ? 0.25f : 0.15f);
  }
}

TEST_F(ShapePainterTest, RoundedBoxesAndCapsulesHaveSoftStraightEdgesAndRoundCorners) {
  Vector2 c{200, 200};
  painter.RoundedBox(0, c, {120, 60}, 10, {});
  EXPECT_GT(Coverage(c), 0.99f);
  ExpectSoftEdge(c + Vector2{60, 0}, {1, 0});
  ExpectSoftEdge(c + Vector2{0, -30}, {0, -1});
  ExpectSoftEdge(c + Vector2{-20, 30}, {0, 1});
  // The corner is cut along the arc of radius 10 around (50, 20) from the centre.
  Vector2 arc{50 + 10 * std::sqrt(0.5f), 20 + 10 * std::sqrt(0.5f)};
  ExpectSoftEdge(c + arc, {std::sqrt(0.5f), std::sqrt(0.5f)});
  // This point is about 12.7 from the arc's centre at (50, 20), so it lies outside the radius of
  // 10 although a square corner would cover it.
  EXPECT_LT(Coverage(c + Vector2{59, 29}), 0.05f);

  // The box would otherwise cover the capsule's side at (10, 0) and make it read as solid.
  list.Clear();
  // Turned a quarter: local x runs down the screen.
  painter.Capsule(0, c, {100, 20}, {}, {0, 1});
  ExpectSoftEdge(c + Vector2{0, 50}, {0, 1});
  ExpectSoftEdge(c + Vector2{10, 0}, {1, 0});
  // The end cap's centre is 50 - 10 = 40 down, and (7.07, 7.07) from there is 10 away, on the arc
  // at 45 degrees.
  ExpectSoftEdge(c + Vector2{0, 40} + Vector2{std::sqrt(50.0f), std::sqrt(50.0f)},
                 {std::sqrt(0.5f), std::sqrt(0.5f)});
}

TEST_F(ShapePainterTest, LinesHaveSoftSidesRoundCapsAndBlendTheirColours) {
  painter.Line(0, {100, 100}, {200, 100}, 10, {255, 0, 0, 255}, {0, 0, 255, 255});
  ExpectSoftEdge({150, 105}, {0, 1});
  ExpectSoftEdge({150, 95}, {0, -1});
  ExpectSoftEdge({205, 100}, {1, 0});
  ExpectSoftEdge({100 - 5 * std::sqrt(0.5f), 100 - 5 * std::sqrt(0.5f)},
                 {-std::sqrt(0.5f), -std::sqrt(0.5f)});
  // Colours run from start to end.
  const DrawBatch& b = list.Batches()[0];
  // These indices depend on the order in which the painter emits a line's vertices: 1 is at the
  // start, 5 at the end.
  EXPECT_EQ(b.vertices[1].color, (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(b.vertices[5].color, (Rgba8{0, 0, 255, 255}));

  list.Clear();
  painter.Line(0, {0, 50}, {100, 50}, 0.25f, {}, {});
  // A line thinner than a pixel has to fade roughly with its width, neither vanishing nor showing
  // at full strength.
  float thin = Coverage({50, 50});
  EXPECT_GT(thin, 0.1f);
  EXPECT_LT(thin, 0.4f);
}

TEST_F(ShapePainterTest, RingsAreHollowBands) {
  Vector2 c{200, 200};
  painter.Ring(0, c, 40, 8, {});
  EXPECT_LT(Coverage(c), 0.01f);
  EXPECT_GT(Coverage(c + Vector2{36, 0}), 0.95f);
  ExpectSoftEdge(c + Vector2{0, 40}, {0, 1}, 0.25f);
  // The band runs from 40 - 8 = 32 to 40. On its inner edge, outward points into the hole, so at x
  // = -32 it is +x.
  ExpectSoftEdge(c + Vector2{-32, 0}, {1, 0}, 0.25f);
}

TEST_F(ShapePainterTest, EveryAtlasShapeOfOneOrderIsOneBatch) {
  painter.Circle(3, {10, 10}, 5, {});
  painter.RoundedBox(3, {50, 50}, {30, 20}, 4, {});
  painter.Capsule(3, {80, 50}, {30, 10}, {});
  painter.Ring(3, {50, 90}, 10, 2, {});
  painter.Line(3, {0, 0}, {90, 90}, 3, {}, {});
  painter.Image(3, 99, {10, 10}, {8, 8}, {0, 0, 1, 1}, {});
  // Joins the first batch although the image came between: within one order, shapes are grouped by
  // texture and not by call sequence.
  painter.Circle(3, {20, 10}, 5, {});
  const auto& batches = list.Batches();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].texture, atlas.texture());
  EXPECT_EQ(batches[1].texture, 99u);
}

TEST_F(ShapePainterTest, DegenerateInputsDrawNothingOrADotButNeverBadGeometry) {
  painter.Circle(0, {0, 0}, 0, {});
  painter.Circle(0, {0, 0}, -3, {});
  painter.Circle(0, {0, 0}, std::nanf(""), {});
  painter.RoundedBox(0, {0, 0}, {0, 10}, 3, {});
  painter.Ring(0, {0, 0}, 10, 0, {});
  painter.Polyline(0, {}, false);
  // Has to come before the calls below, which do add vertices to the same list.
  EXPECT_EQ(list.vertexCount(), 0u);

  const StripPoint same[3] = {{{5, 5}, 4, {}}, {{5, 5}, 4, {}}, {{5, 5}, 4, {}}};
  painter.Polyline(0, same, false);  // a dot
  EXPECT_GT(Coverage({5, 5}), 0.9f);
  painter.Polyline(0, same, true);
  const StripPoint back[3] = {{{0, 0}, 4, {}}, {{50, 0}, 4, {}}, {{0, 0}, 4, {}}};
  painter.Polyline(0, back, false);  // doubles back on itself
  painter.Polyline(0, std::span(back, 2), true);
  painter.Line(0, {1, 1}, {1, 1}, 0, {}, {});
  painter.RoundedBox(0, {0, 0}, {-10, -4}, 100, {});  // negative size, huge radius
  painter.Ring(0, {0, 0}, 5, 50, {});                 // thicker than the radius: a disc
  EXPECT_GT(list.vertexCount(), 0u);
  ExpectSane();
}

}  // namespace
}  // namespace klonkaro
