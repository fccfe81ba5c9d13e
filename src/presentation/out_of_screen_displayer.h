#pragma once
// Points at a target that has left the view: its marker shows at the nearest point just inside
// the view's edge, and hides while the target is in sight.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class Camera;

class OutOfScreenDisplayer final : public Component {
 public:
  Ref<Transform> target;
  Ref<Transform> marker;
  float edgeMargin = 0.5f;  // world units between the marker and the view's edge

  void Reflect(Visitor& v) override;
  void Start() override;
  void LateUpdate() override;

 private:
  Ref<Camera> mainCam_;
};

}  // namespace klonkaro
