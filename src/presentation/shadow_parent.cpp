#include "presentation/shadow_parent.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/camera_follower.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ShadowParent);

Color ShadowParent::ShadowOf(Color b) {
  constexpr float k = 0.25f;
  return {b.r + (0.5f - b.r) * k, b.g + (0.5f - b.g) * k, b.b + (0.5f - b.b) * k, b.a + (1 - b.a) * k};
}

void ShadowParent::Start() {
  // The play camera is the follower's; a scene without one falls back on the main camera.
  auto* follower = world().FindObjectOfType<CameraFollower>();
  Camera* camera = follower && follower->cam ? follower->cam.get() : Camera::main();
  if (!camera) return;
  const Color shadow = ShadowOf(camera->backgroundColor);
  // Inactive parts too: a prop's other look may be shown later.
  for (SpriteRenderer* s : gameObject().GetComponentsInChildren<SpriteRenderer>(true)) s->color = shadow;
  for (LineRenderer* l : gameObject().GetComponentsInChildren<LineRenderer>(true))
    l->SetColors(shadow, shadow);
}

}  // namespace klonkaro
