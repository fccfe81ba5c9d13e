/*
 * Checks how a string becomes aligned lines of glyph quads, and how those become vertices in a
 * draw list. Measure and Build work from their arguments alone, while a TextLayout object keeps
 * its last result: Update refreshes it when an input changes and Draw places it. The suite shares
 * one font and registry, so rasterised glyphs pile up in the atlas from test to test. Expected
 * positions are mostly worked out from the font's own metrics and measured widths.
 */
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/text/font_fixture.h"

namespace klonkaro {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class TextLayoutTest : public ::testing::Test {
 protected:
  // Loads the font once for the suite. If that fails, the pointer stays null and the assertion in
  // SetUp stops each test before it can use it.
  static void SetUpTestSuite() {
    textures = new TextureRegistry;
    font = LoadFont(*textures).release();
  }
  static void TearDownTestSuite() {
    // The font goes first, as its atlas keeps its pages in the registry.
    delete font;
    delete textures;
  }
  void SetUp() override { ASSERT_NE(font, nullptr); }

  static TextStyle Style(float size, TextAnchor alignment = TextAnchor::kUpperLeft) {
    TextStyle s;
    s.fontSize = size;
    s.alignment = alignment;
    return s;
  }
  // The visible characters of each line (spaces make no quads).
  static std::vector<std::u32string> Lines(const LaidOutText& t) {
    std::vector<std::u32string> lines;
    for (const TextLine& line : t.lines) {
      std::u32string s;
      // All lines share one quad array and each line names its slice of it. With no quads for
      // spaces, ALPHA BETA reads back as ALPHABETA.
      for (size_t i = 0; i < line.quadCount; ++i) s += t.quads[line.firstQuad + i].codepoint;
      lines.push_back(s);
    }
    return lines;
  }
  // Measures without a width limit, so only line feeds break the text.
  static float Width(std::string_view text, float size = 32) {
    return TextLayout::Measure(*font, text, Style(size)).x;
  }

  static inline TextureRegistry* textures = nullptr;
  static inline Font* font = nullptr;
};

TEST_F(TextLayoutTest, MeasuresWiderTextWiderAndLinesByCount) {
  EXPECT_GT(Width("WIDER"), Width("WIDE"));
  // The space between the words has a width of its own.
  EXPECT_GT(Width("WIDE WIDER"), Width("WIDE") + Width("WIDER"));
  // A block is as wide as its widest line.
  EXPECT_FLOAT_EQ(Width("ONE\nTWO THREE"), Width("TWO THREE"));
  EXPECT_FLOAT_EQ(Width("SIZE", 64), 2 * Width("SIZE", 32));
  // Spaces at the end of a line do not count towards its width; otherwise they would shift centred
  // and right-aligned text.
  EXPECT_FLOAT_EQ(Width("TRAILING   "), Width("TRAILING"));
  EXPECT_LT(Width("AV"), Width("A") + Width("V"));  // kerning

  FontMetrics m = font->Metrics(32);
  TextStyle style = Style(32);
  // n lines measure (n - 1) line heights plus one ascent and one descent, so a single line has no
  // line gap in its height.
  EXPECT_FLOAT_EQ(TextLayout::Measure(*font, "ONE", style).y, m.ascent + m.descent);
  EXPECT_FLOAT_EQ(TextLayout::Measure(*font, "ONE\nTWO", style).y, m.lineHeight + m.ascent + m.descent);
  // Height follows wrapping at the width it is given; spacing spreads the lines.
  EXPECT_FLOAT_EQ(TextLayout::Measure(*font, "ONE TWO", style, Width("TWO") + 1).y,
                  m.lineHeight + m.ascent + m.descent);
  // Spacing stretches the distance between baselines only: at 2, two lines take two line heights
  // plus the same ascent and descent.
  style.lineSpacing = 2;
  EXPECT_FLOAT_EQ(TextLayout::Measure(*font, "ONE\nTWO", style).y, 2 * m.lineHeight + m.ascent + m.descent);
  EXPECT_EQ(TextLayout::Measure(*font, "", style), Vector2());
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
  // Wide enough for either pair of words but not for a third. The extra pixel keeps float rounding
  // from pushing a phrase that just fits onto the next line.
  float width = std::max(Width("ALPHA BETA"), Width("GAMMA DELTA")) + 1;
  LaidOutText t = TextLayout::Build(*font, "ALPHA BETA GAMMA DELTA  EPSILON", Style(32), {width, 500});
  ASSERT_EQ(Lines(t), (std::vector<std::u32string>{U"ALPHABETA", U"GAMMADELTA", U"EPSILON"}));
  for (const TextLine& line : t.lines) {
    EXPECT_LE(line.width, width);
    EXPECT_FLOAT_EQ(line.x, 0);  // the spaces at a break start no line
  }
  // The space at the break is not part of the line's width.
  EXPECT_FLOAT_EQ(t.lines[0].width, Width("ALPHA BETA"));
  EXPECT_GT(t.lines[1].baseline, t.lines[0].baseline);
  // A glyph's bitmap may reach slightly past its advance, hence the two pixels of leeway.
  for (const GlyphQuad& q : t.quads) EXPECT_LE(q.rect.xMax(), width + 2);

  // Only line feeds break lines when wrapping is off.
  TextStyle overflow = Style(32);
  overflow.horizontalOverflow = HorizontalOverflow::kOverflow;
  EXPECT_EQ(TextLayout::Build(*font, "ALPHA BETA GAMMA\nDELTA", overflow, {width, 500}).lines.size(), 2u);
}

TEST_F(TextLayoutTest, AWordWiderThanTheRectangleBreaksBetweenLetters) {
  float width = Width("ABCD") + 1;
  LaidOutText t = TextLayout::Build(*font, "ABCDEFGHIJ", Style(32), {width, 500});
  ASSERT_GE(t.lines.size(), 3u);
  // The break takes as many letters as fit, and the width was made for exactly four.
  EXPECT_EQ(Lines(t)[0], U"ABCD");
  for (const TextLine& line : t.lines) EXPECT_LE(line.width, width);
  // Even a single letter wider than the rectangle gets a line of its own.
  EXPECT_EQ(Lines(TextLayout::Build(*font, "WW", Style(32), {2, 500})),
            (std::vector<std::u32string>{U"W", U"W"}));
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
  const Vector2 size{300, 200};
  FontMetrics m = font->Metrics(32);
  float w = Width("HI THERE");
  float height = m.ascent + m.descent;
  // Anchors are numbered row by row from the upper left, so a % 3 is the column and a / 3 the row:
  // 5 is the right of the middle row.
  float xs[] = {0, (size.x - w) / 2, size.x - w};
  // y grows downwards. The top row puts the baseline one ascent below the upper edge, and the
  // bottom row leaves one descent above the lower edge.
  float baselines[] = {m.ascent, (size.y - height) / 2 + m.ascent, size.y - m.descent};
  for (int a = 0; a < 9; ++a) {
    auto anchor = static_cast<TextAnchor>(a);
    LaidOutText t = TextLayout::Build(*font, "HI THERE", Style(32, anchor), size);
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_NEAR(t.lines[0].x, xs[a % 3], 0.5f) << a;
    EXPECT_NEAR(t.lines[0].baseline, baselines[a / 3], 0.5f) << a;
    for (const GlyphQuad& q : t.quads) {
      // The pixel of leeway sideways is for bitmaps that reach past the line's width; vertically
      // the glyphs must stay strictly inside.
      EXPECT_GE(q.rect.xMin(), -1) << a;
      EXPECT_LE(q.rect.xMax(), size.x + 1) << a;
      EXPECT_GE(q.rect.yMin(), 0) << a;
      EXPECT_LE(q.rect.yMax(), size.y) << a;
    }
  }
  // Each line of a block is aligned on its own.
  LaidOutText t = TextLayout::Build(*font, "A\nWIDE LINE", Style(32, TextAnchor::kLowerRight), size);
  ASSERT_EQ(t.lines.size(), 2u);
  // Both right edges meet the rectangle's, so the short line is not merely carried along at the
  // left of the wide one.
  EXPECT_NEAR(t.lines[0].x + t.lines[0].width, size.x, 0.5f);
  EXPECT_NEAR(t.lines[1].x + t.lines[1].width, size.x, 0.5f);
  EXPECT_NEAR(t.lines[1].baseline, size.y - m.descent, 0.5f);
}

TEST_F(TextLayoutTest, GlyphsKeepTheirTagColours) {
  LaidOutText t = TextLayout::Build(
      *font, "A<color=#FF0000>B<color=#00FF0080>C</color>D</color>E<color=#12>F", Style(32), {1000, 100});
  // The malformed tag stays as text and takes up quads, all untinted, which is why the loop below
  // starts at E and runs to the end.
  ASSERT_EQ(Lines(t), (std::vector<std::u32string>{U"ABCDE<color=#12>F"}));
  EXPECT_FALSE(t.quads[0].tinted);
  EXPECT_EQ(t.quads[1].color, Color(1, 0, 0, 1));
  EXPECT_EQ(t.quads[2].color, Color::FromHex(0x00FF0080));
  EXPECT_EQ(t.quads[3].color, Color(1, 0, 0, 1));
  for (size_t i = 4; i < t.quads.size(); ++i) EXPECT_FALSE(t.quads[i].tinted) << i;

  TextLayout layout;
  layout.Update(*font, "A<color=#FF0000>B</color>", Style(32), {1000, 100});
  DrawList list;
  layout.Draw(list, 3, {10, 20}, Color(1, 1, 1, 0.5f));
  const auto& batches = list.Batches();
  // Both glyphs lie on the same page and share an order, so they merge into one batch.
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].order, 3);
  EXPECT_EQ(batches[0].texture, font->atlas().texture(0));
  // Four vertices per glyph: 0 to 3 belong to A and 4 to 7 to B.
  ASSERT_EQ(batches[0].vertices.size(), 8u);
  // An alpha of 0.5 gives 127.5, which rounds to 128.
  EXPECT_EQ(batches[0].vertices[0].color, (Rgba8{255, 255, 255, 128}));
  EXPECT_EQ(batches[0].vertices[4].color, (Rgba8{255, 0, 0, 128}));  // the tag's colour, faded with the label
}

TEST_F(TextLayoutTest, TruncateDropsLinesThatDoNotFit) {
  FontMetrics m = font->Metrics(32);
  // Room for two lines and one spare pixel; a third would need another line height.
  Vector2 size{500, m.lineHeight + m.ascent + m.descent + 1};
  LaidOutText t = TextLayout::Build(*font, "ONE\nTWO\nTHREE\nFOUR", Style(32), size);
  EXPECT_EQ(Lines(t), (std::vector<std::u32string>{U"ONE", U"TWO"}));
  EXPECT_TRUE(t.truncated);
  // One pixel short for a single line, so even the first is dropped.
  EXPECT_TRUE(TextLayout::Build(*font, "ONE", Style(32), {500, m.ascent + m.descent - 1}).quads.empty());

  TextStyle overflow = Style(32, TextAnchor::kMiddleCenter);
  overflow.verticalOverflow = VerticalOverflow::kOverflow;
  // Four lines exceed this box by two line heights less one pixel, split evenly above and below.
  // The first baseline is then ascent - lineHeight + 0.5, which is negative.
  t = TextLayout::Build(*font, "ONE\nTWO\nTHREE\nFOUR", overflow, size);
  EXPECT_EQ(t.lines.size(), 4u);
  EXPECT_FALSE(t.truncated);
  EXPECT_LT(t.lines[0].baseline, 0);  // centred: runs out at the top and the bottom
  EXPECT_GT(t.lines[3].baseline, size.y);
}

TEST_F(TextLayoutTest, AnUnknownCharacterTakesABoxsPlace) {
  // The three bytes are U+4E00 in UTF-8. The literal is split because B would be read as part of
  // the hex escape.
  LaidOutText t = TextLayout::Build(*font,
                                    "A\xE4\xB8\x80"
                                    "B",
                                    Style(32), {500, 100});
  ASSERT_EQ(Lines(t), (std::vector<std::u32string>{U"A\u4E00B"}));
  // The quad keeps the code point it was asked for but shows glyph 0.
  EXPECT_EQ(t.quads[1].texels, font->Glyph(0, 32).texels);
  EXPECT_GT(t.quads[1].rect.width, 5);
  EXPECT_GT(t.quads[1].rect.xMin(), t.quads[0].rect.xMin());
  // The box advances the pen like any other glyph, so its neighbour does not run into it.
  EXPECT_GT(t.quads[2].rect.xMin(), t.quads[1].rect.xMax());
}

TEST_F(TextLayoutTest, EmptyTextOrRectangleDrawsNothing) {
  // Besides empty text, this covers zero, negative and non-finite rectangles and sizes, text with
  // nothing but spaces and line feeds, and tags that enclose nothing.
  struct Case {
    const char* text;
    Vector2 size;
    float fontSize;
  } cases[] = {{"", {100, 100}, 32},        {"HELLO", {0, 100}, 32},
               {"HELLO", {100, 0}, 32},     {"HELLO", {-5, 50}, 32},
               {"HELLO", {100, 100}, 0},    {"HELLO", {100, 100}, -3},
               {" \n ", {100, 100}, 32},    {"<color=#FFFFFF></color>", {100, 100}, 32},
               {"HELLO", {kInf, 100}, 32},  {"HELLO", {100, kNaN}, 32},
               {"HELLO", {100, 100}, kNaN}, {"HELLO", {100, 100}, kInf}};
  for (const Case& c : cases) {
    TextLayout layout;
    EXPECT_TRUE(layout.Update(*font, c.text, Style(c.fontSize), c.size).quads.empty()) << c.text;
    DrawList list;
    // Drawing an empty result is allowed and adds no vertices.
    layout.Draw(list, 0, {10, 10}, Color::white());
    EXPECT_EQ(list.vertexCount(), 0u) << c.text;
  }
}

TEST_F(TextLayoutTest, OutlandishStylesStayFinite) {
  for (float spacing : {kNaN, -1.0f, 0.0f, 1e30f, kInf}) {
    for (float size : {32.0f, 1e30f}) {
      TextStyle style = Style(size, TextAnchor::kLowerCenter);
      style.lineSpacing = spacing;
      // Keeps lines the box cannot hold; with truncation the size of 1e30 could leave no quads to
      // check.
      style.verticalOverflow = VerticalOverflow::kOverflow;
      LaidOutText t = TextLayout::Build(*font, "ONE\nTWO THREE", style, {300, 100});
      EXPECT_FALSE(t.quads.empty());
      for (const GlyphQuad& q : t.quads) {
        EXPECT_TRUE(std::isfinite(q.rect.x) && std::isfinite(q.rect.y) && std::isfinite(q.rect.width))
            << spacing << " " << size;
      }
      // Later lines may coincide with the first but not climb above it, even with a spacing of -1.
      EXPECT_GE(t.lines.back().baseline, t.lines.front().baseline);
    }
  }
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
  const char* text = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG";
  const Vector2 size{220, 120};
  TextStyle style = Style(32);
  // Best fit searches between minSize and maxSize and does not treat fontSize as a limit: the
  // short text below reaches 80 although the style says 32.
  style.bestFit = true;
  style.minSize = 8;
  style.maxSize = 80;
  LaidOutText t = TextLayout::Build(*font, text, style, size);
  float fit = t.fontSize;
  EXPECT_GT(fit, 8);
  EXPECT_LT(fit, 80);
  EXPECT_FALSE(t.truncated);
  // Plain styles at a fixed size check the result from both sides: the text wrapped at 220 fits
  // the height at the chosen size and no longer does one pixel larger.
  EXPECT_LE(TextLayout::Measure(*font, text, Style(fit), size.x).y, size.y);
  EXPECT_GT(TextLayout::Measure(*font, text, Style(fit + 1), size.x).y, size.y);
  for (const GlyphQuad& q : t.quads) EXPECT_LE(q.rect.yMax(), size.y);

  // The bounds win at both ends. Short text stops at the maximum, and text that cannot fit at all
  // still gets the minimum.
  EXPECT_EQ(TextLayout::Build(*font, "OK", style, size).fontSize, 80);
  EXPECT_EQ(TextLayout::Build(*font, text, style, {30, 10}).fontSize, 8);
}

TEST_F(TextLayoutTest, UpdateRebuildsOnlyWhenAnInputChanges) {
  TextLayout layout;
  TextStyle style = Style(32);
  layout.Update(*font, "SCORE 1", style, {200, 50});
  // A different string object with the same characters: the comparison is by content, so there is
  // no second build.
  layout.Update(*font, std::string("SCORE ") + "1", style, {200, 50});
  EXPECT_EQ(layout.builds(), 1u);
  layout.Update(*font, "SCORE 2", style, {200, 50});
  EXPECT_EQ(layout.builds(), 2u);
  // A new width counts as a change even if the lines would come out the same.
  layout.Update(*font, "SCORE 2", style, {210, 50});
  EXPECT_EQ(layout.builds(), 3u);
  style.alignment = TextAnchor::kMiddleRight;
  layout.Update(*font, "SCORE 2", style, {210, 50});
  EXPECT_EQ(layout.builds(), 4u);
  // Seven characters, less the space.
  EXPECT_EQ(layout.result().quads.size(), 6u);

  // Drawing at another place or colour reuses the layout, shifted.
  DrawList a, b;
  layout.Draw(a, 0, {0, 0}, Color::white());
  layout.Draw(b, 0, {40, 7}, Color(0, 0, 0, 1));
  EXPECT_EQ(layout.builds(), 4u);
  auto va = a.Batches()[0].vertices, vb = b.Batches()[0].vertices;
  ASSERT_EQ(va.size(), vb.size());
  for (size_t i = 0; i < va.size(); ++i) {
    EXPECT_FLOAT_EQ(vb[i].position.x, va[i].position.x + 40);
    EXPECT_FLOAT_EQ(vb[i].position.y, va[i].position.y + 7);
    // Only positions move; the glyphs are still taken from the same part of the atlas.
    EXPECT_EQ(vb[i].uv, va[i].uv);
    EXPECT_GE(va[i].uv.x, 0);
    EXPECT_LE(va[i].uv.y, 1);
  }
}

TEST_F(TextLayoutTest, ScaledDrawingScalesAboutTheOrigin) {
  TextLayout layout;
  layout.Update(*font, "42", Style(32, TextAnchor::kMiddleCenter), {100, 50});
  DrawList one, half;
  layout.Draw(one, 0, {0, 0}, Color::white());
  layout.Draw(half, 0, {500, 300}, Color::white(), 0.5f);
  auto v1 = one.Batches()[0].vertices, v2 = half.Batches()[0].vertices;
  ASSERT_EQ(v1.size(), v2.size());
  for (size_t i = 0; i < v1.size(); ++i) {
    // A vertex is placed at the origin plus its scaled layout position: x = 60 goes to 500 + 30 =
    // 530.
    EXPECT_NEAR(v2[i].position.x, 500 + v1[i].position.x * 0.5f, 1e-3);
    EXPECT_NEAR(v2[i].position.y, 300 + v1[i].position.y * 0.5f, 1e-3);
  }
}

}  // namespace
}  // namespace klonkaro
