#pragma once
// One dash of a hit burst: a two-point line along the object's local x axis that runs outward
// from startOffset to maxDistance and removes its object at the end of the run.

#include <array>

#include "platform/core/vector3.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class LineRenderer;

class LineMover final : public Component {
 public:
  Ref<LineRenderer> lineRenderer;
  float speed = 0;
  float maxDistance = 0;
  float length = 0;
  float startOffset = 0;

  float endX() const { return endX_; }

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Apply();

  float endX_ = 0;
  std::array<Vector3, 2> positions_{};
};

}  // namespace klonkaro
