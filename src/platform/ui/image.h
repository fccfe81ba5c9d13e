#pragma once
// A flat shape or a sprite filling its rectangle.
//
// With no sprite it is a rectangle from the render layer's soft shapes: sharp corners at
// cornerRadius 0, rounded otherwise (a radius of half the shorter side or more gives a pill or a
// disc), with an optional outline of outlineWidth drawn along the inside of the edge. A sprite
// names an image of the resources (assets/resources/<name>.png, loaded once by the RenderService),
// stretched over the rectangle; a missing one draws the flat shape instead (and is logged once).
// All sizes are canvas units.
//
// kFilled (content: "imageType": "Filled") shows part of the shape: fillAmount 0..1 of it, growing from
// fillOrigin — horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial 360 around the centre: 0
// bottom, 1 right, 2 top, 3 left, turning clockwise unless fillClockwise is false.

#include <string>

#include "platform/core/color.h"
#include "platform/core/enum_names.h"
#include "platform/ui/graphic.h"

namespace klonkaro::ui {

class Image final : public Graphic {
 public:
  enum class Type { kSimple, kFilled };
  enum class FillMethod { kHorizontal, kVertical, kRadial360 };

  std::string sprite;
  float cornerRadius = 0;
  float outlineWidth = 0;
  Color outlineColor = Color::black();
  Type type = Type::kSimple;
  FillMethod fillMethod = FillMethod::kHorizontal;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;

  void Emit(UiDrawContext& ctx, const RectTransform& rect, float alpha) override;
  void Reflect(Visitor& v) override;
};
KLONKARO_ENUM_NAMES(Image::Type, kSimple, kFilled)
KLONKARO_ENUM_NAMES(Image::FillMethod, kHorizontal, kVertical, kRadial360)

}  // namespace klonkaro::ui
