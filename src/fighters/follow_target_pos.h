#pragma once
// Glues its object to a target at a fixed offset.

#include "platform/core/vector3.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class FollowTargetPos final : public Component {
 public:
  Vector3 offset;
  Ref<Transform> target;

  void Reflect(Visitor& v) override;
  void Awake() override { Follow(); }
  void Update() override { Follow(); }

 private:
  void Follow();
};

}  // namespace klonkaro
