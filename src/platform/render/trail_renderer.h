#pragma once
// A ribbon behind a moving object: while `emitting`, the object's position is recorded after each
// frame's updates whenever it has moved minVertexDistance from the last record, and every record
// lives `time` seconds of game time. Width and colour go from start (the object) to end (the
// oldest point, at `time` seconds of age). Enabling the object again starts a fresh trail.

#include <deque>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector3.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_painter.h"

namespace klonkaro {

class TrailRenderer final : public Renderer {
 public:
  float time = 0.5f;
  float startWidth = 0.1f;
  float endWidth = 0;
  float widthMultiplier = 1;
  Color startColor = Color::white();
  Color endColor = Color::white().WithAlpha(0);
  float minVertexDistance = 0.05f;
  bool emitting = true;

  void Clear() { points_.clear(); }
  // Recorded points still alive (the object's own position is drawn as the head besides these).
  int positionCount() const { return static_cast<int>(points_.size()); }

  void OnEnable() override;
  void LateUpdate() override;
  void Render(const DrawContext& context) override;
  void Reflect(Visitor& v) override;

 private:
  struct Point {
    Vector3 position;
    double time;
  };
  void Prune(double now);

  std::deque<Point> points_;  // oldest first
  std::vector<StripPoint> strip_;
};

}  // namespace klonkaro
