/*
 * Walks the ColorPainters on and below its object and passes the colour or the drawing switch to
 * those whose layer equals its own.
 */
#include "presentation/layer_painter.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LayerPainter);

void LayerPainter::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("color", color);
  v.Field("layer", layer);
}

// Setting color alone repaints nothing; the parts take it when this is called.
void LayerPainter::Apply() {
  for (ColorPainter* part : gameObject().GetComponentsInChildren<ColorPainter>(true))
    if (part->layer == layer) part->ApplyColor(color);
}

void LayerPainter::SetLayerDrawn(bool drawn) {
  for (ColorPainter* part : gameObject().GetComponentsInChildren<ColorPainter>(true))
    if (part->layer == layer) part->SetDrawing(drawn);
}

}  // namespace klonkaro
