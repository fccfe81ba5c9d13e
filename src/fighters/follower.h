#pragma once
// Drives a loose part (a hand) toward a target pose with spring-like velocity control; without a
// dynamic body it moves its own object directly.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class Rigidbody;

class Follower final : public Component {
 public:
  float speed = 1;
  float smooth = 4;
  Ref<Rigidbody> body;
  bool useClampDistance = false;
  // Scaled once at creation by the fighter's horizontal scale.
  float clampDistance = 0;
  Ref<Transform> targetPos;
  std::vector<Ref<Transform>> poses;

  // Indices outside the poses are ignored.
  void SetTargetPos(int index);

  void Reflect(Visitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace klonkaro
