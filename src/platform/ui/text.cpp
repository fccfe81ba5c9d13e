/*
 * Measures text in canvas units for layout and draws it in screen pixels. Emit takes the scale
 * from the rectangle's matrix and lays the text out at that pixel size, so glyphs are not
 * stretched afterwards. The caret is placed from the same layout result, which must therefore be
 * updated first.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/text/font_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_context.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(Text);

Font* Text::FindFont() const {
  return world().Service<FontLibrary>().Get(font.empty() ? FontLibrary::kUiFont : std::string_view(font));
}

TextStyle Text::Style(float pixelsPerUnit) const {
  TextStyle s;
  s.fontSize = fontSize * pixelsPerUnit;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  s.bestFit = bestFit;
  // Rounded to whole pixels and at least 1: a minimum of 10 at 1.5 pixels per unit gives 15. The
  // maximum is then raised to the minimum if needed, so the range is never inverted.
  s.minSize = std::max(1, static_cast<int>(std::lround(minSize * pixelsPerUnit)));
  s.maxSize = std::max(s.minSize, static_cast<int>(std::lround(maxSize * pixelsPerUnit)));
  return s;
}

Vector2 Text::PreferredSize(float maxWidth) const {
  Font* f = FindFont();
  if (!f) return {};
  // One pixel per unit keeps the result in canvas units, whatever the screen's scale.
  TextStyle style = Style(1);
  if (measuredWidth_ != maxWidth || !(measuredStyle_ == style) || measuredText_ != text) {
    measured_ = TextLayout::Measure(*f, text, style, maxWidth);
    measuredText_ = text;
    measuredStyle_ = style;
    measuredWidth_ = maxWidth;
  }
  return measured_;
}

void Text::SetCaret(std::optional<size_t> index, Color color, float width) {
  caret_ = index;
  caretColor_ = color;
  caretWidth_ = width;
}

void Text::Emit(UiDrawContext& ctx, const RectTransform& rect, float alpha) {
  const Rect r = rect.rect();
  // Empty text still goes on when there is a caret, so an empty field can show one.
  if (r.empty() || (text.empty() && !caret_)) return;
  Font* f = FindFont();
  if (!f) return;
  const Affine2& m = rect.screenMatrix();
  // Glyphs keep their shape: under a scale that differs by axis (a row revealed by growing its
  // height) the text takes the smaller one, centred, so a collapsed row shows no text.
  const float pixelsPerUnit = std::min(m.ApplyVector({1, 0}).magnitude(), m.ApplyVector({0, 1}).magnitude());
  if (pixelsPerUnit <= 0) return;
  const Vector2 size = r.size() * pixelsPerUnit;
  // Centres the unstretched box in the rectangle's screen bounds. A 200 by 40 rectangle scaled by
  // 2 across only keeps a 200 by 40 box, starting 100 pixels in.
  const Vector2 origin = rect.screenRect().center() - size * 0.5f;
  const TextStyle style = Style(pixelsPerUnit);
  const LaidOutText& out = layout_.Update(*f, text, style, size);
  if (!out.quads.empty()) {
    // Starts from the first glyph rather than from zero, which would stretch the bounds to the
    // origin. Glyph bounds are used because overflowing text can leave the box.
    Vector2 lo = out.quads.front().rect.min(), hi = out.quads.front().rect.max();
    for (const GlyphQuad& q : out.quads) {
      lo = {std::min(lo.x, q.rect.x), std::min(lo.y, q.rect.y)};
      hi = {std::max(hi.x, q.rect.xMax()), std::max(hi.y, q.rect.yMax())};
    }
    Rect glyphs{origin.x + lo.x, origin.y + lo.y, hi.x - lo.x, hi.y - lo.y};
    if (ctx.Visible(glyphs))
      layout_.Draw(ctx.list(), ctx.OrderFor(f->atlas().texture(0), glyphs), origin, DrawColor(alpha));
  }
  if (caret_) EmitCaret(ctx, *f, style, origin, size, alpha);
}

void Text::EmitCaret(UiDrawContext& ctx, Font& f, const TextStyle& style, Vector2 origin, Vector2 size,
                     float alpha) {
  const LaidOutText& out = layout_.result();
  // The layout's own size comes first, as best fit may have chosen another than the style asks
  // for.
  FontMetrics metrics = f.Metrics(out.fontSize > 0 ? out.fontSize : style.fontSize);
  float x, baseline;
  if (out.lines.empty()) {
    static constexpr float kAlign[3] = {0, 0.5f, 1};
    // The alignment value is read as row times 3 plus column: 5 gives column 2, the right edge,
    // and row 1, the middle.
    int a = static_cast<int>(style.alignment);
    x = size.x * kAlign[a % 3];
    float spare = size.y - metrics.lineHeight;
    baseline = spare * kAlign[a / 3] + metrics.ascent;
  } else {
    // Single-line fields: the caret sits on the first line, after the measured prefix.
    const TextLine& line = out.lines.front();
    // The closing x is measured too and its width taken off again, so trailing spaces in the
    // prefix count; an empty prefix gives 0. An index past the end is cut to the text's length.
    std::string prefix = text.substr(0, std::min(*caret_, text.size())) + "x";
    TextStyle unwrapped = style;
    // Wrapping would fold a long prefix and give the width of its widest line instead of the
    // caret's distance.
    unwrapped.horizontalOverflow = HorizontalOverflow::kOverflow;
    x = line.x + TextLayout::Measure(f, prefix, unwrapped).x - TextLayout::Measure(f, "x", unwrapped).x;
    baseline = line.baseline;
  }
  Rect caret{origin.x + x, origin.y + baseline - metrics.ascent, caretWidth_,
             metrics.ascent + metrics.descent};
  if (!ctx.Visible(caret)) return;
  Color c = caretColor_;
  c.a *= alpha;
  // The texture rectangle built from this point has no size, so the whole caret samples one spot
  // and takes an even colour.
  Vector2 white = ctx.shapes().FadeUv(1);
  ctx.list().AddRect(ctx.OrderFor(ctx.shapes().texture(), caret), ctx.shapes().texture(), caret,
                     {white.x, white.y, 0, 0}, Rgba8::From(c));
}

void Text::Reflect(Visitor& v) {
  Graphic::Reflect(v);
  v.Field("text", text);
  v.Field("font", font);
  v.Field("fontSize", fontSize);
  v.Field("alignment", alignment);
  v.Field("horizontalOverflow", horizontalOverflow);
  v.Field("verticalOverflow", verticalOverflow);
  v.Field("lineSpacing", lineSpacing);
  v.Field("richText", richText);
  v.Field("bestFit", bestFit);
  v.Field("minSize", minSize);
  v.Field("maxSize", maxSize);
}

}  // namespace klonkaro::ui
