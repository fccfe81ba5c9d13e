/*
 * Compares the screen's size with the one last seen: Start records it and applies it once, Update
 * does so again only when the width or height differs. Apply writes the orientation to the shared
 * isRotated before it switches the targets.
 */
#include "presentation/rotation_visibility_switcher.h"

#include <string>

#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/render/render_service.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(RotationVisibilitySwitcher);

void RotationVisibilitySwitcher::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("visibleIfVertical", visibleIfVertical);
  v.Field("visibleIfHorizontal", visibleIfHorizontal);
  v.Field("targets", targets);
}

void RotationVisibilitySwitcher::Start() {
  auto& render = world().Service<RenderService>();
  screenWidth_ = render.screenWidth();
  screenHeight_ = render.screenHeight();
  Apply();
}

void RotationVisibilitySwitcher::Update() {
  auto& render = world().Service<RenderService>();
  // Without a change of size SetActive is not called, so a target switched by other code stays
  // that way until the next one.
  if (render.screenWidth() == screenWidth_ && render.screenHeight() == screenHeight_) return;
  screenWidth_ = render.screenWidth();
  screenHeight_ = render.screenHeight();
  Apply();
  Log::Info(std::string("Screen size changed! ") + (isRotated ? "True" : "False"));
}

void RotationVisibilitySwitcher::Apply() {
  // A square screen counts as horizontal: 800 < 800 is false, so visibleIfHorizontal decides.
  isRotated = screenWidth_ < screenHeight_;
  const bool visible = isRotated ? visibleIfVertical : visibleIfHorizontal;
  for (auto& target : targets)
    if (target) target->SetActive(visible);
}

}  // namespace klonkaro
