#pragma once
// A polyline through `positions`, in world space or, with useWorldSpace off, in the object's space
// (moved, turned and scaled with it). Width and colour run from start to end along its length;
// widths are world units times widthMultiplier. Open lines have round ends; `loop` closes it.

#include <span>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector3.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_painter.h"

namespace klonkaro {

class LineRenderer final : public Renderer {
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1;
  Color startColor = Color::white();
  Color endColor = Color::white();

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Added points start at the origin.
  void SetPositionCount(int count);
  // Out of range indices are ignored (a get returns zero).
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::span<const Vector3> points) { positions.assign(points.begin(), points.end()); }
  void SetColors(Color start, Color end) { startColor = start, endColor = end; }

  void Render(const DrawContext& context) override;
  void Reflect(Visitor& v) override;

 private:
  std::vector<StripPoint> strip_;
};

}  // namespace klonkaro
