/*
 * Follows a font from loading to the texels its glyphs leave in an atlas. Before each test the
 * fixture loads a fresh font into its own texture registry; the tests turn a character into a
 * glyph index, the index into a rasterised image, and read alpha back from the registry's page.
 * The remaining tests cover the rounding of raster sizes, refused input, and an atlas that fills
 * up and starts over.
 */
#include "platform/text/font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>

#include "platform/core/log.h"
#include "platform/text/font_fixture.h"

namespace klonkaro {
namespace {

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = LoadFont(textures);
    ASSERT_NE(font, nullptr);
  }
  // Takes x and y from the rectangle's own corner, so a test need not know where the atlas put the
  // glyph. Channel 3 is alpha, which holds the coverage. Nothing is range checked here: keep x and
  // y below the rectangle's width and height.
  uint8_t Coverage(const AtlasRect& r, int x, int y) const {
    return textures.Get(font->atlas().texture(r.page))->image.texel(r.x + x, r.y + y)[3];
  }
  // Declared before the font so that it is destroyed after it: the font's atlas keeps its pages in
  // this registry.
  TextureRegistry textures;
  std::unique_ptr<Font> font;
};

TEST_F(FontTest, MetricsScaleWithThePixelSize) {
  FontMetrics m32 = font->Metrics(32), m64 = font->Metrics(64);
  EXPECT_GT(m32.ascent, 20);
  EXPECT_LT(m32.ascent, 40);
  // Descent is a positive distance below the baseline, so ascent plus descent is the height of one
  // line's glyphs and lineHeight may add a gap to it.
  EXPECT_GT(m32.descent, 0);
  EXPECT_GE(m32.lineHeight, m32.ascent + m32.descent);
  EXPECT_FLOAT_EQ(m64.ascent, 2 * m32.ascent);
  EXPECT_FLOAT_EQ(m64.lineHeight, 2 * m32.lineHeight);
  EXPECT_EQ(font->Metrics(0).lineHeight, 0);
  // The first page is registered while the font loads, before any glyph is asked for.
  EXPECT_EQ(textures.Find("font/Lato-Black"), font->atlas().texture(0));
}

TEST_F(FontTest, CoversLatin1) {
  for (char32_t c = 0x20; c <= 0xFF; ++c) {
    // 0x7F to 0x9F are control codes, which need no glyph.
    if (c >= 0x7F && c < 0xA0) continue;
    EXPECT_TRUE(font->HasGlyph(c)) << static_cast<int>(c);
  }
}

TEST_F(FontTest, KerningTightensPairs) {
  int a = font->GlyphIndex('A'), v = font->GlyphIndex('V');
  EXPECT_LT(font->Kerning(a, v), 0);
  // Index 0 is the box for unknown characters and takes no part in kerning.
  EXPECT_EQ(font->Kerning(0, v), 0);
}

TEST_F(FontTest, AnUnknownCharacterIsAHollowBox) {
  EXPECT_EQ(font->GlyphIndex(U'\u4E00'), 0);
  // One past the last Unicode code point.
  EXPECT_EQ(font->GlyphIndex(0x110000), 0);
  GlyphImage box = font->Glyph(0, 40);
  ASSERT_GT(box.texels.width, 4);
  ASSERT_GT(box.texels.height, 4);
  EXPECT_LT(box.offset.y, 0);  // stands on the baseline
  // Two opposite corners are solid and the centre is empty, which is what makes the box a frame.
  // The size checks above keep the centre sample off the border.
  EXPECT_EQ(Coverage(box.texels, 0, 0), 255);
  EXPECT_EQ(Coverage(box.texels, box.texels.width - 1, box.texels.height - 1), 255);
  EXPECT_EQ(Coverage(box.texels, box.texels.width / 2, box.texels.height / 2), 0);
  EXPECT_GT(font->Advance(0), 0);
  // Indices outside the font, negative or too large, fall back to glyph 0 and share its place in
  // the atlas.
  EXPECT_EQ(font->Glyph(-3, 40).texels, box.texels);
  EXPECT_EQ(font->Glyph(1 << 20, 40).texels, box.texels);
}

TEST_F(FontTest, GlyphsAreRasterisedOncePerSize) {
  int g = font->GlyphIndex('K');
  GlyphImage first = font->Glyph(g, 48);
  // A write to the page raises its version, so an unchanged version after the second request
  // proves that nothing was drawn again.
  uint64_t version = textures.Get(font->atlas().texture(0))->version;
  EXPECT_EQ(font->Glyph(g, 48).texels, first.texels);
  EXPECT_EQ(textures.Get(font->atlas().texture(0))->version, version);
  GlyphImage larger = font->Glyph(g, 64);
  EXPECT_NE(larger.texels, first.texels);
  EXPECT_GT(larger.size.y, first.size.y);
  // Ink where the stem of the K is, none in the gap at its right middle.
  EXPECT_EQ(Coverage(first.texels, 2, first.texels.height / 2), 255);
  EXPECT_TRUE(font->Glyph(font->GlyphIndex(' '), 48).texels.width == 0);
}

TEST_F(FontTest, SmallSizesAreOversampledHorizontally) {
  GlyphImage small = font->Glyph(font->GlyphIndex('M'), 20);
  GlyphImage large = font->Glyph(font->GlyphIndex('M'), 48);
  EXPECT_EQ(small.oversample, 2);
  // texels counts atlas texels and size counts pixels on screen: with an oversample of 2, a bitmap
  // 30 texels wide covers 15 pixels.
  EXPECT_NEAR(small.texels.width, 2 * small.size.x, 0.01);
  EXPECT_EQ(large.oversample, 1);
  EXPECT_EQ(large.texels.width, large.size.x);
}

TEST(FontRasterSizeTest, WholePixelsThenStepsUpToACap) {
  struct Case {
    float size;
    int raster;
  } cases[] = {{0, 0},
               {-4, 0},
               {0.4f, 0},
               {1, 1},
               {12.4f, 12},
               {12.6f, 13},
               {64, 64},
               {65, 64},
               {70, 72},
               {190, 192},
               {500, 192},
               {1e30f, 192},
               {std::numeric_limits<float>::infinity(), 0},
               {std::numeric_limits<float>::quiet_NaN(), 0}};
  // Sizes round to whole pixels up to 64 and to coarser steps above it, so 65 falls back to 64
  // while 70 rises to 72. 1e30 is finite and stops at the cap of 192, but infinity and NaN give 0,
  // as do sizes that round to nothing.
  for (const Case& c : cases) EXPECT_EQ(Font::RasterSize(c.size), c.raster) << c.size;
}

TEST(FontLoadTest, MissingAndBrokenFilesAreRefusedWithAnError) {
  TextureRegistry textures;
  LogCapture log;
  EXPECT_EQ(Font::FromFile(FontPath("NoSuchFont"), "NoSuchFont", textures), nullptr);
  EXPECT_EQ(Font::FromMemory(std::vector<uint8_t>(5000, 0x5A), "noise", textures), nullptr);
  std::ifstream in(FontPath("Lato-Bold"), std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> head((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Without this check a file that failed to open would be padded with zeros by the resize, and
  // the test would no longer be about a truncated font.
  ASSERT_GT(head.size(), 4096u);
  head.resize(4096);
  EXPECT_EQ(Font::FromMemory(head, "truncated", textures), nullptr);
  EXPECT_EQ(log.lines().size(), 3u);
  for (const LogLine& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Error);
}

TEST(FontLoadTest, AFullAtlasStartsOverAndKeepsWorking) {
  TextureRegistry textures;
  auto font = LoadFont(textures, "Lato-Bold");
  ASSERT_NE(font, nullptr);
  // Latin-1 at the largest sizes is more than four pages hold.
  for (int size = Font::kMaxRasterSize; size > 100 && font->atlas().generation() == 0; size -= 4) {
    // The generation is looked at only between sizes, so the size that overflows the atlas still
    // runs on to 0xFF, drawing whatever is left into the cleared pages.
    for (char32_t c = 0x21; c <= 0xFF; ++c) font->Glyph(font->GlyphIndex(c), size);
  }
  ASSERT_EQ(font->atlas().generation(), 1u);
  // Starting over keeps all four pages instead of dropping back to one.
  EXPECT_EQ(font->atlas().pageCount(), 4);
  // Glyphs from before the clear are drawn again into the fresh pages.
  for (int size : {Font::kMaxRasterSize, 100}) {
    GlyphImage w = font->Glyph(font->GlyphIndex('W'), size);
    ASSERT_GT(w.texels.width, 50);
    const Image& page = textures.Get(font->atlas().texture(w.texels.page))->image;
    int ink = 0;
    for (int y = 0; y < w.texels.height; ++y) {
      for (int x = 0; x < w.texels.width; ++x) ink += page.texel(w.texels.x + x, w.texels.y + y)[3] > 128;
    }
    // More than a fifth of the rectangle must be over half covered, so a blank area fails: 100 by
    // 80 texels need over 1600.
    EXPECT_GT(ink, w.texels.width * w.texels.height / 5) << size;
  }
}

}  // namespace
}  // namespace klonkaro
