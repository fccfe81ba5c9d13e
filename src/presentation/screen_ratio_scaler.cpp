/*
 * Reads the screen's size at start and at every update, turns width over height into a scale and
 * sets it on all three axes, replacing the object's local scale.
 */
#include "presentation/screen_ratio_scaler.h"

#include "platform/core/mathf.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/render_service.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ScreenRatioScaler);

void ScreenRatioScaler::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("minAspect", minAspect);
  v.Field("maxAspect", maxAspect);
  v.Field("minScale", minScale);
  v.Field("maxScale", maxScale);
}

float ScreenRatioScaler::ScaleFor(float aspect) const {
  // Equal bounds would divide by zero, so they give minScale. With the defaults a square screen
  // gives t = 0.5 / 1.2778 = 0.391 and a scale of 1.391.
  const float t = minAspect == maxAspect ? 0 : mathf::Clamp01((aspect - minAspect) / (maxAspect - minAspect));
  return minScale + t * (maxScale - minScale);
}

void ScreenRatioScaler::Apply() {
  auto& render = world().Service<RenderService>();
  if (render.screenHeight() <= 0) return;
  const float s = ScaleFor(float(render.screenWidth()) / float(render.screenHeight()));
  transform().SetLocalScale({s, s, s});
}

}  // namespace klonkaro
