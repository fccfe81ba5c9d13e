/*
 * Keeps a queue of timed positions and turns it into a tapering strip. LateUpdate drops expired
 * points and adds new ones at the back, while Render rebuilds the strip from the queue without
 * changing it.
 */
#include "platform/render/trail_renderer.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/render_service.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::Reflect(Visitor& v) {
  Renderer::Reflect(v);
  v.Field("time", time);
  v.Field("startWidth", startWidth);
  v.Field("endWidth", endWidth);
  v.Field("widthMultiplier", widthMultiplier);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("minVertexDistance", minVertexDistance);
  v.Field("emitting", emitting);
}

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  // Old points would otherwise be joined to the place where the object reappears.
  Clear();
}

void TrailRenderer::Prune(double now) {
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
  double now = Time::time();
  // Runs before the emitting check so that a trail that has stopped growing still dies away.
  Prune(now);
  if (!emitting) return;
  Vector3 p = transform().position();
  if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
    points_.push_back({p, now});
}

void TrailRenderer::Render(const DrawContext& context) {
  const CameraView& cam = context.view;
  const double now = Time::time();
  const float ppu = cam.pixelsPerUnit;
  auto add = [&](Vector3 p, double age) {
    // With time 0.5, an age of 0.25 gives 0.5, halfway from start to end. The test avoids dividing
    // by zero.
    float f = time > 0 ? static_cast<float>(age / time) : 1.0f;
    strip_.push_back({cam.WorldToPixel(p), mathf::Lerp(startWidth, endWidth, f) * widthMultiplier * ppu,
                      Rgba8::From(Color::Lerp(startColor, endColor, f))});
  };
  strip_.clear();
  for (const Point& p : points_) {
    if (now - p.time <= time) add(p.position, now - p.time);
  }
  // Added last, at age 0, because the strip runs from oldest to newest.
  if (emitting) add(context.service.DrawPosition(transform()), 0);
  if (strip_.size() > 1) context.painter.Polyline(sortingOrder, strip_, false);
}

}  // namespace klonkaro
