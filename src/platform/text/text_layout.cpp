/*
 * Turns text into positioned glyph quads and emits them to a draw list. The text is parsed and
 * measured once in font units, so breaking it for another width or size is only arithmetic, which
 * best fit uses to try many sizes. Build then picks the size, breaks lines, drops those that do
 * not fit and places glyphs in pixels, rasterising them into the font's atlas as it goes. Update
 * caches one such result, and Draw reads that cache along with the font it came from, so Update
 * has to come first.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/rich_text.h"

namespace klonkaro {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
// Font units of slack in width and height comparisons, so text measured to fit exactly does.
constexpr float kSlack = 0.01f;

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t';
}

struct Line {
  size_t begin, end;  // chars; end excludes trailing spaces
  float width;        // font units
};

// widest leaves out trailing spaces. brokeWord tells Fits that a line was cut inside a word, which
// rejects the size; Build ignores it.
struct Breaks {
  std::vector<Line> lines;
  float widest = 0;
  bool brokeWord = false;
};

// Characters with their glyphs, advances and kerning resolved once, in font units.
class Shaper {
 public:
  Shaper(Font& font, std::string_view text, bool richText) : chars_(ParseRichText(text, richText)) {
    int space = font.GlyphIndex(' ');
    float tab = 4.0f * static_cast<float>(font.Advance(space));
    metrics_.reserve(chars_.size());
    for (size_t i = 0; i < chars_.size(); ++i) {
      char32_t cp = chars_[i].codepoint;
      int g = cp == '\t' ? space : font.GlyphIndex(cp);
      // Kerning is stored for each pair in text order, before any lines exist. That is why Advance
      // has to leave it out for a char that starts a line.
      float kerning = i > 0 ? static_cast<float>(font.Kerning(metrics_.back().glyph, g)) : 0.0f;
      metrics_.push_back({g, cp == '\t' ? tab : static_cast<float>(font.Advance(g)), kerning});
    }
  }

  const std::vector<StyledChar>& chars() const { return chars_; }
  int glyph(size_t i) const { return metrics_[i].glyph; }
  float advance(size_t i) const { return metrics_[i].advance; }
  // Kerning against the character before, which counts unless char i starts a line.
  float kerning(size_t i) const { return metrics_[i].kerning; }

  // Pen movement of char i, from the start of a line or after char i - 1.
  float Advance(size_t i, bool lineStart) const {
    return lineStart ? metrics_[i].advance : metrics_[i].advance + metrics_[i].kerning;
  }

  // Greedy line breaking; maxWidth in font units (infinite: only at line feeds).
  Breaks Break(float maxWidth) const {
    Breaks out;
    size_t n = chars_.size();
    size_t begin = 0, breakAt = kNone;
    // pen counts spaces, inked stops at the last visible char. Overflow is tested against pen,
    // while pushed widths use inked, so trailing spaces do not count.
    float pen = 0, inked = 0, breakWidth = 0;
    auto push = [&](size_t end, float width) {
      out.lines.push_back({begin, end, width});
      out.widest = std::max(out.widest, width);
    };
    size_t i = 0;
    while (i < n) {
      char32_t cp = chars_[i].codepoint;
      if (cp == '\n') {
        push(LastInk(begin, i), inked);
        begin = i + 1;
        pen = inked = 0;
        breakAt = kNone;
        ++i;
        continue;
      }
      float advance = Advance(i, i == begin);
      if (IsSpace(cp)) {
        // Only the first space of a run that follows a visible char is a break point. Spaces that
        // open a line give none, as breaking there would push an empty line.
        if (i > begin && !IsSpace(chars_[i - 1].codepoint)) {
          breakAt = i;
          breakWidth = inked;
        }
        pen += advance;
        ++i;
        continue;
      }
      // The i > begin test lets the first char of a line stay even when it alone is wider than
      // maxWidth; without it the loop would push empty lines forever.
      if (i > begin && pen + advance > maxWidth + kSlack) {
        if (breakAt != kNone) {
          push(breakAt, breakWidth);
          // Skips the whole run of spaces. It needs no bounds check, because char i is not a space
          // and lies after the run.
          begin = breakAt;
          while (IsSpace(chars_[begin].codepoint)) ++begin;
        } else {
          push(i, inked);
          begin = i;
          out.brokeWord = true;
        }
        breakAt = kNone;
        // The chars from begin up to i were already passed on the old line, so their width is
        // summed again, now without kerning on the first of them.
        pen = inked = Width(begin, i);
        continue;  // char i again, on the new line
      }
      pen += advance;
      inked = pen;
      ++i;
    }
    // Text ending in a line feed gets a last, empty line here, so "a\n" counts as two lines.
    if (n > 0) push(LastInk(begin, n), inked);
    return out;
  }

 private:
  size_t LastInk(size_t begin, size_t end) const {
    while (end > begin && IsSpace(chars_[end - 1].codepoint)) --end;
    return end;
  }
  float Width(size_t begin, size_t end) const {
    float w = 0;
    for (size_t i = begin; i < end; ++i) w += Advance(i, i == begin);
    return w;
  }

  struct Metrics {
    int glyph;
    float advance, kerning;
  };
  std::vector<StyledChar> chars_;
  std::vector<Metrics> metrics_;
};

struct Block {
  float lineAdvance, firstLineHeight;  // pixels
  // How many lines fit. With a first line of 20, an advance of 24 and height 70, fit is 50.01 / 24
  // + 1 = 3.08, so 3 lines are kept, which take 68. Comparing as floats before the cast keeps a
  // huge quotient from being converted to size_t.
  size_t Kept(size_t lines, float height, bool truncate) const {
    if (!truncate) return lines;
    if (height + kSlack < firstLineHeight) return 0;
    float fit = (height + kSlack - firstLineHeight) / lineAdvance + 1;
    return fit >= static_cast<float>(lines) ? lines : static_cast<size_t>(fit);
  }
  // Zero lines must be handled apart, since lines - 1 would wrap around.
  float Height(size_t lines) const { return lines ? (lines - 1) * lineAdvance + firstLineHeight : 0; }
};

Block BlockAt(const Font& font, float fontSize, float lineSpacing) {
  FontMetrics m = font.Metrics(fontSize);
  // A spacing of zero or less would stack every line on one baseline; keep lines apart.
  float spacing = lineSpacing > 0.01f ? std::min(lineSpacing, 100.0f) : 0.01f;
  return {m.lineHeight * spacing, m.ascent + m.descent};
}

bool Fits(const Shaper& shaper, const Font& font, const TextStyle& style, Vector2 size, int fontSize) {
  float scale = font.Scale(static_cast<float>(fontSize));
  bool wrap = style.horizontalOverflow == HorizontalOverflow::kWrap;
  // Dividing by scale turns pixels into the font units Break works in.
  Breaks breaks = shaper.Break(wrap ? size.x / scale : std::numeric_limits<float>::infinity());
  if (breaks.brokeWord || (!wrap && breaks.widest * scale > size.x + kSlack)) return false;
  return BlockAt(font, static_cast<float>(fontSize), style.lineSpacing).Height(breaks.lines.size()) <=
         size.y + kSlack;
}

// Binary search, relying on a size that fails ruling out the larger ones. For 10..40 where 25 is
// the largest that fits, 40 fails first, then 24 fits, 32, 28 and 26 fail, and 25 fits.
int BestFitSize(const Shaper& shaper, const Font& font, const TextStyle& style, Vector2 size) {
  int lo = std::max(1, style.minSize), hi = std::max(lo, style.maxSize);
  if (Fits(shaper, font, style, size, hi)) return hi;
  // Largest fitting size in [lo, hi); lo when none fits.
  int best = lo;
  --hi;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    if (Fits(shaper, font, style, size, mid)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

}  // namespace

LaidOutText TextLayout::Build(Font& font, std::string_view text, const TextStyle& style, Vector2 size) {
  LaidOutText out;
  out.fontSize = style.fontSize;
  // Written as !(x > 0) so that NaN is refused too. fontSize is set beforehand, so even an empty
  // result reports a size.
  if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y) || text.empty())
    return out;
  Shaper shaper(font, text, style.richText);
  if (style.bestFit) out.fontSize = static_cast<float>(BestFitSize(shaper, font, style, size));
  int raster = Font::RasterSize(out.fontSize);
  if (raster == 0) return out;

  float scale = font.Scale(out.fontSize);
  bool wrap = style.horizontalOverflow == HorizontalOverflow::kWrap;
  Breaks breaks = shaper.Break(wrap ? size.x / scale : std::numeric_limits<float>::infinity());
  Block block = BlockAt(font, out.fontSize, style.lineSpacing);
  size_t kept =
      block.Kept(breaks.lines.size(), size.y, style.verticalOverflow == VerticalOverflow::kTruncate);
  out.truncated = kept < breaks.lines.size();

  // Row 0, 1 or 2 takes none, half or all of the spare height: 100 high with a block of 40 gives
  // 0, 30 or 60. Overflowing text makes the spare negative, so centred and lower blocks start
  // above the rectangle.
  float top = (size.y - block.Height(kept)) * 0.5f * static_cast<float>(AnchorRow(style.alignment));
  float ascent = font.Metrics(out.fontSize).ascent;
  float bitmapScale = out.fontSize / static_cast<float>(raster);
  // At the raster size, glyphs land on whole pixels (or oversampled fractions): crisp.
  bool snap = bitmapScale == 1.0f;
  const auto& chars = shaper.chars();

  // A clear of a full atlas while placing invalidates the quads placed before it: place again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Read before the first Glyph call, so that a clear during this pass shows as a changed number
    // at the end of it.
    uint64_t generation = font.atlas().generation();
    out.quads.clear();
    out.quads.reserve(chars.size());
    out.lines.clear();
    out.lines.reserve(kept);
    for (size_t l = 0; l < kept; ++l) {
      const Line& line = breaks.lines[l];
      TextLine placed;
      placed.width = line.width * scale;
      placed.x = (size.x - placed.width) * 0.5f * static_cast<float>(AnchorColumn(style.alignment));
      placed.baseline = top + ascent + static_cast<float>(l) * block.lineAdvance;
      if (snap) {
        placed.x = std::round(placed.x);
        placed.baseline = std::round(placed.baseline);
      }
      placed.firstQuad = out.quads.size();
      float pen = placed.x;
      for (size_t i = line.begin; i < line.end; ++i) {
        if (i > line.begin) pen += shaper.kerning(i) * scale;
        GlyphImage image = font.Glyph(shaper.glyph(i), raster);
        if (image.texels.width > 0 && !IsSpace(chars[i].codepoint)) {
          float x = pen + image.offset.x * bitmapScale;
          // Only the quad is rounded, not the pen, so rounding errors do not add up along the
          // line. With an oversample of 2, x = 10.3 becomes round(20.6) / 2 = 10.5.
          if (snap) x = std::round(x * image.oversample) / image.oversample;
          GlyphQuad q;
          q.rect = {x, placed.baseline + image.offset.y * bitmapScale, image.size.x * bitmapScale,
                    image.size.y * bitmapScale};
          q.texels = image.texels;
          q.codepoint = chars[i].codepoint;
          q.tinted = chars[i].tinted;
          q.color = chars[i].color;
          out.quads.push_back(q);
        }
        pen += shaper.advance(i) * scale;
      }
      // Spaces and glyphs without a bitmap add no quad, so this can be less than the number of
      // chars in the line.
      placed.quadCount = out.quads.size() - placed.firstQuad;
      out.lines.push_back(placed);
    }
    if (font.atlas().generation() == generation) break;
  }
  return out;
}

Vector2 TextLayout::Measure(Font& font, std::string_view text, const TextStyle& style, float maxWidth) {
  if (text.empty() || Font::RasterSize(style.fontSize) == 0) return {};
  Shaper shaper(font, text, style.richText);
  float scale = font.Scale(style.fontSize);
  // The width comes from an unwrapped pass of its own, so it may exceed maxWidth; only the line
  // count depends on wrapping.
  float width = shaper.Break(std::numeric_limits<float>::infinity()).widest * scale;
  bool wrap = style.horizontalOverflow == HorizontalOverflow::kWrap;
  size_t lines =
      shaper.Break(wrap && maxWidth > 0 ? maxWidth / scale : std::numeric_limits<float>::infinity())
          .lines.size();
  return {width, BlockAt(font, style.fontSize, style.lineSpacing).Height(lines)};
}

const LaidOutText& TextLayout::Update(Font& font, std::string_view text, const TextStyle& style,
                                      Vector2 size) {
  // The text comparison comes last, so the cheaper checks can settle a miss first.
  if (valid_ && font_ == &font && atlasGeneration_ == font.atlas().generation() && size_ == size &&
      style_ == style && text_ == text) {
    return result_;
  }
  result_ = Build(font, text, style, size);
  font_ = &font;
  text_.assign(text);
  style_ = style;
  size_ = size;
  // Taken after Build, which may itself clear the atlas. The number from before would make the
  // next call rebuild for nothing.
  atlasGeneration_ = font.atlas().generation();
  valid_ = true;
  ++builds_;
  return result_;
}

// Uses the font pointer and texel rectangles kept by the last Update, so the font must still be
// alive and its atlas not cleared since.
void TextLayout::Draw(DrawList& list, int order, Vector2 origin, const Color& color, float scale) const {
  if (!font_ || result_.quads.empty() || !(scale > 0)) return;
  const GlyphAtlas& atlas = font_->atlas();
  float texel = 1.0f / static_cast<float>(atlas.pageSide());
  // At scale 1 a whole-pixel origin keeps glyphs that Build snapped on the pixel grid.
  if (scale == 1.0f) origin = {std::round(origin.x), std::round(origin.y)};
  Rgba8 plain = Rgba8::From(color);
  DrawList::Run* run = nullptr;
  int page = -1;
  for (const GlyphQuad& q : result_.quads) {
    Rgba8 c = q.tinted ? Rgba8::From(q.color.WithAlpha(q.color.a * color.a)) : plain;
    if (c.a == 0) continue;
    // A run is opened at the first visible glyph and at each page change, so pages 0, 1, 0 open
    // three. Fully transparent glyphs are skipped above and open none.
    if (q.texels.page != page || !run) {
      page = q.texels.page;
      run = &list.Begin(order, atlas.texture(page));
    }
    float x0 = origin.x + q.rect.x * scale, y0 = origin.y + q.rect.y * scale;
    float x1 = x0 + q.rect.width * scale, y1 = y0 + q.rect.height * scale;
    float u0 = q.texels.x * texel, v0 = q.texels.y * texel;
    float u1 = (q.texels.x + q.texels.width) * texel, v1 = (q.texels.y + q.texels.height) * texel;
    uint32_t a = run->AddVertex({x0, y0}, c, {u0, v0});
    uint32_t b = run->AddVertex({x1, y0}, c, {u1, v0});
    uint32_t d = run->AddVertex({x1, y1}, c, {u1, v1});
    // Corners go round from top-left through top-right and bottom-right to bottom-left.
    run->AddQuad(a, b, d, run->AddVertex({x0, y1}, c, {u0, v1}));
  }
}

}  // namespace klonkaro
