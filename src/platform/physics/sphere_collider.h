#pragma once

#include "platform/physics/collider.h"

namespace klonkaro {

// Scaled by the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  void Reflect(Visitor& v) override;

 protected:
  std::shared_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace klonkaro
