/*
 * Advances the head of a dash by speed and trails the tail `length` behind it, writing both points
 * to the line. Awake draws the line before Start sets the head at startOffset.
 */
#include "fighters/line_mover.h"

#include "platform/core/mathf.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/line_renderer.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LineMover);

void LineMover::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("lineRenderer", lineRenderer);
  v.Field("speed", speed);
  v.Field("maxDistance", maxDistance);
  v.Field("length", length);
  v.Field("startOffset", startOffset);
}

void LineMover::Apply() {
  if (lineRenderer) lineRenderer->SetPositions(positions_);
}

void LineMover::Awake() {
  Apply();
}

void LineMover::Start() {
  endX_ = startOffset;
  Update();
}

void LineMover::Update() {
  endX_ += speed * Time::deltaTime();
  // Clamping both ends makes the dash grow out of startOffset and shrink into maxDistance. With a
  // run from 0.1 to 0.75 and length 0.1, a head at 0.8 draws 0.7 to 0.75.
  positions_[0].x = mathf::Clamp(endX_ - length, startOffset, maxDistance);
  positions_[1].x = mathf::Clamp(endX_, startOffset, maxDistance);
  Apply();
  if (endX_ - length > maxDistance) world().Destroy(gameObject());
}

}  // namespace klonkaro
