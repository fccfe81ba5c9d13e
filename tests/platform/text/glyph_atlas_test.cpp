/*
 * Packs rectangles into small texture pages and checks where they land, what a write leaves there
 * and what the registry reports as changed. Tiny pages make growth, gaps and exhaustion show after
 * a few calls. Each test creates the registry first, since the atlas registers its pages there,
 * and checks that an allocation succeeded before using its rectangle.
 */
#include "platform/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace klonkaro {
namespace {

// Edges are half open, so rectangles that only touch are apart: one at x 0 with width 3 does not
// overlap one at x 3.
bool Overlap(const AtlasRect& a, const AtlasRect& b) {
  return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

TEST(GlyphAtlasTest, AllocationsStayInsideTheirPageAndApart) {
  TextureRegistry textures;
  GlyphAtlas atlas(textures, "atlas", 64, 8);
  std::vector<AtlasRect> rects;
  for (int i = 0; i < 120; ++i) {
    // Gives a repeatable mix of widths from 3 to 15 and heights from 4 to 14; i = 1 asks for 10 by
    // 9.
    auto r = atlas.Allocate(3 + i * 7 % 13, 4 + i * 5 % 11);
    ASSERT_TRUE(r) << i;
    EXPECT_GE(r->x, 0);
    EXPECT_GE(r->y, 0);
    EXPECT_LE(r->x + r->width, 64);
    EXPECT_LE(r->y + r->height, 64);
    EXPECT_LT(r->page, atlas.pageCount());
    for (const AtlasRect& other : rects) EXPECT_FALSE(Overlap(*r, other)) << i;
    rects.push_back(*r);
  }
  // Shows that the loop really crossed into a second page.
  EXPECT_GT(atlas.pageCount(), 1);
}

TEST(GlyphAtlasTest, ANewPageLeavesEarlierPixelsAndTexturesAlone) {
  TextureRegistry textures;
  GlyphAtlas atlas(textures, "atlas", 32, 4);
  auto first = atlas.Allocate(4, 4);
  ASSERT_TRUE(first);
  std::vector<uint8_t> ink(16, 200);
  // The last argument is the length of a source row, here the same as the width.
  atlas.Write(*first, ink.data(), 4);
  TextureId page0 = atlas.texture(0);
  while (atlas.pageCount() == 1) ASSERT_TRUE(atlas.Allocate(10, 10));
  EXPECT_NE(atlas.texture(1), page0);
  EXPECT_EQ(textures.Get(atlas.texture(1))->image.width, 32);
  const Image& image = textures.Get(page0)->image;
  EXPECT_EQ(image.texel(first->x + 1, first->y + 1)[3], 200);
  EXPECT_EQ(image.texel(first->x + 1, first->y + 1)[0], 255);  // white: the vertex colour tints it
  EXPECT_EQ(atlas.generation(), 0u);
}

TEST(GlyphAtlasTest, FullAtlasRefusesUntilCleared) {
  TextureRegistry textures;
  GlyphAtlas atlas(textures, "atlas", 16, 1);
  int placed = 0;
  while (atlas.Allocate(7, 7)) ++placed;
  // Each rectangle keeps a gap of one texel, so 7 by 7 takes up 8 by 8 and a 16 texel page holds
  // two across and two down.
  EXPECT_EQ(placed, 4);
  uint64_t version = textures.Get(atlas.texture(0))->version;
  atlas.Clear();
  EXPECT_EQ(atlas.generation(), 1u);
  // Clearing counts as a change to the texture, so a backend that compares versions notices it.
  EXPECT_GT(textures.Get(atlas.texture(0))->version, version);
  auto again = atlas.Allocate(7, 7);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->x, 0);
  EXPECT_EQ(again->y, 0);
}

// A backend uploads what the registry says changed: a glyph's own texels, the page on a clear.
TEST(GlyphAtlasTest, WritesMarkTheirGlyphAndClearsThePage) {
  TextureRegistry textures;
  GlyphAtlas atlas(textures, "atlas", 32, 1);
  TextureId page = atlas.texture(0);
  std::vector<uint8_t> ink(30, 9);
  auto a = atlas.Allocate(5, 6), b = atlas.Allocate(3, 2);
  ASSERT_TRUE(a && b);
  uint64_t before = textures.Get(page)->version;
  atlas.Write(*a, ink.data(), 5);
  EXPECT_EQ(textures.ChangedSince(page, before), (PixelRect{a->x, a->y, 5, 6}));
  // Taking a new version before the second write keeps the first glyph's rectangle out of the next
  // answer.
  uint64_t afterA = textures.Get(page)->version;
  atlas.Write(*b, ink.data(), 3);
  EXPECT_EQ(textures.ChangedSince(page, afterA), (PixelRect{b->x, b->y, 3, 2}));
  uint64_t afterB = textures.Get(page)->version;
  atlas.Clear();
  EXPECT_EQ(textures.ChangedSince(page, afterB), (PixelRect{0, 0, 32, 32}));
}

TEST(GlyphAtlasTest, RefusesEmptyAndOversizedBitmaps) {
  TextureRegistry textures;
  GlyphAtlas atlas(textures, "atlas", 16, 2);
  EXPECT_FALSE(atlas.Allocate(0, 5));
  EXPECT_FALSE(atlas.Allocate(5, -1));
  EXPECT_FALSE(atlas.Allocate(16, 3));  // no room for the gap
  // 15 plus the gap fills the page exactly.
  EXPECT_TRUE(atlas.Allocate(15, 15));
}

TEST(GlyphAtlasTest, WritesOutsideThePageAreIgnored) {
  TextureRegistry textures;
  GlyphAtlas atlas(textures, "atlas", 8, 1);
  std::vector<uint8_t> ink(64, 255);
  // Starts inside the 8 texel page but would end at 12. It is dropped whole, not clipped: even the
  // texels from 4 to 7 stay empty.
  atlas.Write({0, 4, 4, 8, 8}, ink.data(), 8);
  // Names page 3 where only page 0 exists.
  atlas.Write({3, 0, 0, 2, 2}, ink.data(), 8);
  for (size_t i = 3; i < textures.Get(atlas.texture(0))->image.pixels.size(); i += 4) {
    ASSERT_EQ(textures.Get(atlas.texture(0))->image.pixels[i], 0);
  }
}

}  // namespace
}  // namespace klonkaro
