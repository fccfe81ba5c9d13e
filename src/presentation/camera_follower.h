#pragma once
// Trails a camera rig over a body or an object on the ground plane; its height never changes.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class Camera;
class Rigidbody;

class CameraFollower final : public Component {
 public:
  Ref<Camera> cam;
  Ref<Transform> target;
  Ref<Rigidbody> body;
  float smooth = 8;

  void Reflect(Visitor& v) override;
  void FixedUpdate() override;
};

}  // namespace klonkaro
