/*
 * Each frame projects the target to screen pixels and, if it falls outside the view, clamps that
 * point to an inset rectangle and projects it back to place the marker.
 */
#include "presentation/out_of_screen_displayer.h"

#include <algorithm>

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(OutOfScreenDisplayer);

void OutOfScreenDisplayer::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("target", target);
  v.Field("marker", marker);
  v.Field("edgeMargin", edgeMargin);
}

void OutOfScreenDisplayer::Start() {
  mainCam_ = Camera::main();
  if (marker) marker->gameObject().SetActive(false);
}

void OutOfScreenDisplayer::LateUpdate() {
  if (!target || !marker || !mainCam_) return;
  const CameraView view = mainCam_->view();
  // Screen pixels from the bottom-left; the margin in pixels, at most half the view.
  const Vector3 p = view.WorldToScreenPoint(target->position());
  // The cap keeps the clamps' low bound from passing the high one, which std::clamp does not
  // allow. At 40 pixels per unit the default margin is 20, but a view 30 wide and taller caps it
  // at 15, where both bounds meet.
  const float m = std::min({edgeMargin * view.pixelsPerUnit, view.width / 2, view.height / 2});
  // Tested against the bare edge, so a target in sight but within the margin shows no marker.
  const bool outside = p.x < 0 || p.y < 0 || p.x > view.width || p.y > view.height;
  marker->gameObject().SetActive(outside);
  if (!outside) return;
  const Vector3 edge{std::clamp(p.x, m, view.width - m), std::clamp(p.y, m, view.height - m), p.z};
  Vector3 at = view.ScreenToWorldPoint(edge);
  at.y = 0;  // on the ground
  marker->SetPosition(at);
}

}  // namespace klonkaro
