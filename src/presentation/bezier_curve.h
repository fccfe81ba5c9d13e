#pragma once
// Lays the line on its object along a curve from startPoint to endPoint: a quadratic bend toward
// controlPoint when there is one, else straight; every point shifted by `offset`.

#include "platform/core/vector3.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class LineRenderer;

class BezierCurve final : public Component {
 public:
  Ref<Transform> startPoint;
  Ref<Transform> controlPoint;  // optional
  Ref<Transform> endPoint;
  int numPoints = 10;
  Vector3 offset;

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Update() override { Draw(); }

 private:
  void Draw();

  Ref<LineRenderer> lineRenderer_;
};

}  // namespace klonkaro
