/*
 * Turns the point list into one pixel polyline per frame. Render projects the points into strip_,
 * a member kept so its storage is reused, then walks the strip twice: once for its total length in
 * pixels, once to give each point a width and colour by its share of that length.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/render/render_service.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Reflect(Visitor& v) {
  Renderer::Reflect(v);
  v.Field("positions", positions);
  v.Field("useWorldSpace", useWorldSpace);
  v.Field("loop", loop);
  v.Field("startWidth", startWidth);
  v.Field("endWidth", endWidth);
  v.Field("widthMultiplier", widthMultiplier);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
}

void LineRenderer::SetPositionCount(int count) {
  // Clamped before the cast, since a negative int would become a huge size_t; a negative count
  // empties the line.
  positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3::zero();
}

void LineRenderer::Render(const DrawContext& context) {
  if (positions.empty()) return;
  const CameraView& cam = context.view;
  const Transform& t = transform();
  strip_.clear();
  // World points are drawn where game code put them; local ones move with a drawn body.
  for (const Vector3& p : positions) {
    strip_.push_back(
        {cam.WorldToPixel(useWorldSpace ? p : context.service.DrawPoint(t, t.TransformPoint(p))), 0, {}});
  }
  // Width and colour follow the distance along the line, the closing segment included.
  float total = 0;
  const size_t n = strip_.size();
  for (size_t i = 1; i < n; ++i) total += Vector2::Distance(strip_[i - 1].position, strip_[i].position);
  // A closed square of side 10 totals 40, so its last point gets f = 30 / 40 = 0.75, not the end
  // values. Two points have no separate closing segment.
  if (loop && n > 2) total += Vector2::Distance(strip_[n - 1].position, strip_[0].position);
  const float ppu = cam.pixelsPerUnit;
  float along = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) along += Vector2::Distance(strip_[i - 1].position, strip_[i].position);
    // When all points coincide, total is 0 and each takes the start values instead of 0 / 0.
    float f = total > 0 ? along / total : 0;
    strip_[i].width = mathf::Lerp(startWidth, endWidth, f) * widthMultiplier * ppu;
    strip_[i].color = Rgba8::From(Color::Lerp(startColor, endColor, f));
  }
  context.painter.Polyline(sortingOrder, strip_, loop);
}

}  // namespace klonkaro
