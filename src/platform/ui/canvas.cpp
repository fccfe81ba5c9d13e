/*
 * Keeps a canvas's scale, size and screen mapping in step with the screen. OnEnable refreshes
 * these before the canvas joins UiSystem, so they are valid from its first use there.
 */
#include "platform/ui/canvas.h"

#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(Canvas);

bool Canvas::isRootCanvas() const {
  Transform* p = transform().parent();
  return !p || !RectTransform::Of(p->gameObject());
}

void Canvas::Refresh(Vector2 screenPixels) {
  const auto* scaler = GetComponent<CanvasScaler>();
  float scale = scaler && scaler->enabled() ? scaler->ScaleFor(screenPixels) : 1.0f;
  // Leaving early keeps frameVersion_ unchanged, so an equal version means equal geometry.
  if (scale == scaleFactor_ && screenPixels == screen_) return;
  scaleFactor_ = scale;
  screen_ = screenPixels;
  size_ = screenPixels / scale;
  // Flips y as it scales: on a 1080 pixel high screen at scale 2, canvas y 100 lands on pixel row
  // 880.
  screenFromCanvas_ = {scale, 0, 0, -scale, 0, screenPixels.y};
  ++frameVersion_;
}

void Canvas::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("sortingOrder", sortingOrder);
}

void Canvas::OnEnable() {
  auto& ui = world().Service<UiSystem>();
  Refresh(ui.screenSize());
  ui.AddCanvas(*this);
  world().Service<EventSystem>();  // a canvas on screen takes input, as in the usual engines
}

void Canvas::OnDisable() {
  world().Service<UiSystem>().RemoveCanvas(*this);
}

}  // namespace klonkaro::ui
