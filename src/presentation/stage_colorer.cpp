/*
 * Start sets the camera's background, then takes the colorings in order, so a painter listed in
 * two groups ends in the later one's colour.
 */
#include "presentation/stage_colorer.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "platform/render/camera.h"
#include "presentation/painter.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(StageColorer);

void StageColorer::Coloring::Reflect(Visitor& v) {
  v.Field("color", color);
  v.Field("painters", painters);
}

void StageColorer::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("camColor", camColor);
  v.Field("colorings", colorings);
}

void StageColorer::Start() {
  if (auto* camera = GetComponentInChildren<Camera>()) camera->backgroundColor = camColor;
  for (Coloring& coloring : colorings)
    for (auto& painter : coloring.painters) {
      if (!painter) continue;
      // PaintColor leaves the painter's own color alone, so it is set here too; a later Paint or
      // Fade then starts from the stage's colour.
      painter->color = coloring.color;
      painter->PaintColor(coloring.color, 0);
    }
}

}  // namespace klonkaro
