#pragma once

#include "platform/physics/collider.h"

namespace klonkaro {

class BoxCollider final : public Collider {
 public:
  // Full edge lengths.
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);

  void Reflect(Visitor& v) override;

 protected:
  std::shared_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace klonkaro
