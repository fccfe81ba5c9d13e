/*
 * Start draws a variant only while LastVariant is negative; later starts reuse the stored pick.
 */
#include "presentation/cam_color_selector.h"

#include "platform/core/random.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(CamColorSelector);

void CamColorSelector::Reflect(Visitor& v) {
  v.Field("variants", variants);
  v.Field("patterns", patterns);
  v.Field("alternatePatternColor", alternatePatternColor);
}

void CamColorSelector::Start() {
  const int n = static_cast<int>(variants.size());
  // The extra value n stands for the scene's own colour: with 3 variants the pick is 0 to 3.
  if (LastVariant < 0) LastVariant = Random::Range(0, n + 1);
  // Leaves the pattern sprites untouched too, so they keep matching the scene.
  if (LastVariant >= n) return;
  if (auto* cam = GetComponent<Camera>()) cam->backgroundColor = variants[static_cast<size_t>(LastVariant)];
  for (auto& sprite : patterns)
    if (sprite) sprite->color = alternatePatternColor;
}

}  // namespace klonkaro
