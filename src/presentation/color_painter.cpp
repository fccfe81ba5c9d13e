/*
 * Passes a colour or a drawing switch on to the line and the sprite of the component's own object.
 */
#include "presentation/color_painter.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ColorPainter);

void ColorPainter::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("layer", layer);
}

void ColorPainter::ApplyColor(Color c) {
  // Both renderers are looked up at each call and either may be missing; an object with neither is
  // left as it is.
  if (auto* line = GetComponent<LineRenderer>()) line->SetColors(c, c);
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->color = c;
}

void ColorPainter::SetDrawing(bool drawn) {
  if (auto* line = GetComponent<LineRenderer>()) line->SetEnabled(drawn);
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(drawn);
}

}  // namespace klonkaro
