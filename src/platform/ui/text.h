#pragma once
// A UI label: the text layer's TextLayout in the rectangle. Sizes are canvas units; the layout is
// done in screen pixels (the font rasterised at the scaled size, so type stays crisp on every
// screen) and rebuilt only when the text, the style or the pixel size changed. horizontalOverflow
// wraps or lets lines run past the sides; verticalOverflow truncates to the lines that fit or lets
// them run past the top and bottom; a mask above still clips them. A zero or negative rectangle
// draws nothing. Labels are drawn upright: a rotation above moves them but does not turn them.
//
// The font is a FontLibrary name (assets/fonts/<name>.ttf); empty means the UI font. A font that
// does not load draws nothing (the library logs it once).

#include <limits>
#include <optional>
#include <string>

#include "platform/core/vector2.h"
#include "platform/text/text_layout.h"
#include "platform/ui/graphic.h"

namespace klonkaro::ui {

class Text final : public Graphic {
 public:
  std::string text;
  std::string font;
  float fontSize = 32;
  TextAnchor alignment = TextAnchor::kUpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::kWrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::kTruncate;
  float lineSpacing = 1;
  bool richText = true;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;

  // Canvas units: the widest line unwrapped, and the height wrapped at maxWidth. Zero without a font.
  Vector2 PreferredSize(float maxWidth = std::numeric_limits<float>::infinity()) const;

  // A text cursor before the byte `index` of the text (an input field's caret); none hides it.
  void SetCaret(std::optional<size_t> index, Color color = Color::black(), float width = 2);

  const TextLayout& layout() const { return layout_; }

  void Emit(UiDrawContext& ctx, const RectTransform& rect, float alpha) override;
  void Reflect(Visitor& v) override;

 private:
  Font* FindFont() const;
  TextStyle Style(float pixelsPerUnit) const;
  void EmitCaret(UiDrawContext& ctx, Font& font, const TextStyle& style, Vector2 origin, Vector2 size,
                 float alpha);

  TextLayout layout_;
  std::optional<size_t> caret_;
  Color caretColor_;
  float caretWidth_ = 2;
  // Measuring is costly and layout groups ask every frame.
  mutable std::string measuredText_;
  mutable TextStyle measuredStyle_;
  mutable float measuredWidth_ = -1;
  mutable Vector2 measured_;
};

}  // namespace klonkaro::ui
