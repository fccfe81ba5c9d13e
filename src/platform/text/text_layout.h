#pragma once
// Lays text out in a rectangle as glyph quads, and keeps the last layout until an input changes.
//
// A layout depends on the font, the text, the style and the rectangle's size only: positions are
// relative to the rectangle's top-left corner (pixels, y down), so moving a label costs nothing.
// The colour is applied when drawing, so colour animations and fades cost nothing either.
//
// How the UI label uses it (one TextLayout per label, kept across frames):
//
//   Font* font = world().Service<FontLibrary>().Get(FontLibrary::kUiFont);  // null: draw nothing
//   TextStyle style;                        // size in pixels, alignment, overflow, spacing, best fit
//   layout_.Update(*font, text, style, rect.size());
//   layout_.Draw(drawList, sortingOrder, rect.min(), color);   // within the current clip
//   Vector2 preferred = TextLayout::Measure(*font, text, style);  // for content-sized layouts
//
// Draw emits one run per atlas page the glyphs sit on (nearly always page 0).
//
// Rules:
//   - An empty rectangle (zero, negative or infinite width or height), an empty text or a font
//     size under half a pixel draws nothing.
//   - Line spacing is kept within 0.01..100.
//   - Wrap: lines break at spaces within the width; a word wider than the width breaks between
//     characters. Overflow: lines break only at '\n' and may run past the sides.
//   - Truncate: only lines that fit entirely within the height are kept. Overflow: every line is
//     kept and may run past the top or bottom, as the alignment places the block.
//   - Spaces at the end of a line take no width, so they do not shift centred or right text.
//   - Best fit: the largest whole size in [minSize, maxSize] at which the text fits the rectangle
//     with no word broken; minSize when none does. fontSize is then ignored.
//   - Colour tags (see rich_text.h) give glyphs their own colour; the alpha passed to Draw still
//     fades them.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/enum_names.h"
#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/render/draw_list.h"
#include "platform/text/font.h"

namespace klonkaro {

enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight
};
// 0, 1, 2: left, centre, right / upper, middle, lower.
constexpr int AnchorColumn(TextAnchor a) {
  return static_cast<int>(a) % 3;
}
constexpr int AnchorRow(TextAnchor a) {
  return static_cast<int>(a) / 3;
}

enum class HorizontalOverflow { kWrap, kOverflow };
enum class VerticalOverflow { kTruncate, kOverflow };
KLONKARO_ENUM_NAMES(TextAnchor, kUpperLeft, kUpperCenter, kUpperRight, kMiddleLeft, kMiddleCenter,
                    kMiddleRight, kLowerLeft, kLowerCenter, kLowerRight)
KLONKARO_ENUM_NAMES(HorizontalOverflow, kWrap, kOverflow)
KLONKARO_ENUM_NAMES(VerticalOverflow, kTruncate, kOverflow)

struct TextStyle {
  float fontSize = 32;
  TextAnchor alignment = TextAnchor::kUpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::kWrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::kTruncate;
  float lineSpacing = 1;  // multiple of the font's line height
  bool richText = true;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  bool operator==(const TextStyle&) const = default;
};

struct GlyphQuad {
  Rect rect;  // pixels from the rectangle's top-left
  AtlasRect texels;
  char32_t codepoint = 0;
  bool tinted = false;
  Color color;  // when tinted
};

struct TextLine {
  float x = 0;         // pen start
  float baseline = 0;  // from the rectangle's top
  float width = 0;
  size_t firstQuad = 0, quadCount = 0;
};

struct LaidOutText {
  std::vector<GlyphQuad> quads;
  std::vector<TextLine> lines;
  float fontSize = 0;      // the size used (after best fit)
  bool truncated = false;  // lines were dropped for the height
};

class TextLayout {
 public:
  static LaidOutText Build(Font& font, std::string_view text, const TextStyle& style, Vector2 size);
  // Width of the widest line with no wrapping, and the height of the text wrapped at `maxWidth`
  // (not wrapped for a width of 0 or less). Uses fontSize (best fit is not applied) and touches
  // no atlas.
  static Vector2 Measure(Font& font, std::string_view text, const TextStyle& style,
                         float maxWidth = std::numeric_limits<float>::infinity());

  // The layout for these inputs, rebuilt only when one of them changed since the last call (or
  // the font's atlas was cleared).
  const LaidOutText& Update(Font& font, std::string_view text, const TextStyle& style, Vector2 size);
  const LaidOutText& result() const { return result_; }
  // Number of rebuilds so far.
  uint64_t builds() const { return builds_; }

  // Emits the last layout with its top-left at `origin`, scaled by `scale` (world labels), as
  // quads of the font's atlas. Untinted glyphs take `color`; tinted ones keep theirs, times its alpha.
  void Draw(DrawList& list, int order, Vector2 origin, const Color& color, float scale = 1) const;

 private:
  Font* font_ = nullptr;
  std::string text_;
  TextStyle style_;
  Vector2 size_;
  uint64_t atlasGeneration_ = 0;
  bool valid_ = false;
  uint64_t builds_ = 0;
  LaidOutText result_;
};

}  // namespace klonkaro
