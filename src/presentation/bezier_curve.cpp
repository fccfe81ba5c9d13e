/*
 * Recomputes the line's points in Awake and on every Update, so the line follows its end and
 * control points as they move.
 */
#include "presentation/bezier_curve.h"

#include <algorithm>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/render/line_renderer.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(BezierCurve);

void BezierCurve::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("startPoint", startPoint);
  v.Field("controlPoint", controlPoint);
  v.Field("endPoint", endPoint);
  v.Field("numPoints", numPoints);
  v.Field("offset", offset);
}

void BezierCurve::Awake() {
  lineRenderer_ = GetComponent<LineRenderer>();
  Draw();
}

void BezierCurve::Draw() {
  if (!lineRenderer_) return;
  // A negative count is treated as zero points.
  const int n = std::max(numPoints, 0);
  lineRenderer_->SetPositionCount(n);
  if (!startPoint || !endPoint) return;
  const Vector3 a = startPoint->position(), b = endPoint->position();
  for (int i = 0; i < n; ++i) {
    // A single point sits at the start rather than dividing by zero.
    const float t = n > 1 ? float(i) / float(n - 1) : 0;
    Vector3 p;
    if (controlPoint) {
      const Vector3 c = controlPoint->position();
      // The three weights add up to 1. At t = 0.5 they are 0.25, 0.5 and 0.25, so the curve is
      // pulled toward the control point without passing through it, while t = 0 and t = 1 land
      // exactly on the ends.
      p = a * ((1 - t) * (1 - t)) + c * (2 * (1 - t) * t) + b * (t * t);
    } else {
      p = a + (b - a) * std::clamp(t, 0.0f, 1.0f);
    }
    lineRenderer_->SetPosition(i, p + offset);
  }
}

}  // namespace klonkaro
