/*
 * Polls the lobby's negative colour setting every frame and recolours the background only when the
 * answer changes. One default colour is remembered, taken from the camera if there is one and
 * otherwise from the sprite.
 */
#include "arena/cam_color_swapper.h"

#include "arena/arena_settings.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(CamColorSwapper);

void CamColorSwapper::Reflect(Visitor& v) {
  v.Field("negativeColor", negativeColor);
  v.Field("cam", cam);
  v.Field("sprite", sprite);
}

void CamColorSwapper::Start() {
  if (cam) {
    defaultColor_ = cam->backgroundColor;
  } else if (sprite) {
    defaultColor_ = sprite->color;
  }
  // Applies a setting that is already on without waiting a frame. The default must be read before
  // this, or the negative colour would be remembered as the normal one.
  Update();
}

void CamColorSwapper::Update() {
  // Without a settings panel the background goes back to its own colour.
  const bool negative =
      ArenaSettings::current && ArenaSettings::current->GetSettingBool(ArenaSettings::Setting::NegativeColor);
  if (negative == isNegative_) return;
  isNegative_ = negative;
  Apply(negative ? negativeColor : defaultColor_);
}

void CamColorSwapper::Apply(Color color) {
  if (cam) cam->backgroundColor = color;
  if (sprite) sprite->color = color;
}

}  // namespace klonkaro
