/*
 * Fade mixes a colour and hands it to PaintColor, which sets it on the figure's sprites and lines
 * and shifts their sorting order.
 */
#include "presentation/painter.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/ignore_painter.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(Painter);

void Painter::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("color", color);
}

void Painter::PaintColor(Color c, int changeOrder) {
  for (SpriteRenderer* sprite : gameObject().GetComponentsInChildren<SpriteRenderer>()) {
    if (sprite->GetComponent<IgnorePainter>()) continue;
    sprite->color = c;
    // The shift adds to the present order, so it builds up: two fades lower a renderer by 20, and
    // Paint, which adds 0, does not undo it.
    sprite->sortingOrder += changeOrder;
  }
  for (LineRenderer* line : gameObject().GetComponentsInChildren<LineRenderer>()) {
    if (line->GetComponent<IgnorePainter>()) continue;
    line->SetColors(c, c);
    line->sortingOrder += changeOrder;
  }
}

void Painter::Fade() {
  Color c = color;
  if (Camera* camera = world().FindObjectOfType<Camera>()) {
    const Color& b = camera->backgroundColor;
    constexpr float k = 0.2f;
    // Red 1 over a background of 0 gives 1 + (0 - 1) * 0.2 = 0.8. The mix starts from color, not
    // from what was last painted.
    c = {c.r + (b.r - c.r) * k, c.g + (b.g - c.g) * k, c.b + (b.b - c.b) * k, c.a + (b.a - c.a) * k};
  }
  PaintColor(c, -10);
}

}  // namespace klonkaro
