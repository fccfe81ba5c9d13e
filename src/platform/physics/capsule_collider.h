#pragma once

#include "platform/physics/collider.h"

namespace klonkaro {

// A capsule along a local axis; height is the whole length, caps included (never less than
// twice the radius).
class CapsuleCollider final : public Collider {
 public:
  enum Direction : int { X = 0, Y = 1, Z = 2 };
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int direction);  // X, Y or Z

  void Reflect(Visitor& v) override;

 protected:
  std::shared_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = Y;
};

}  // namespace klonkaro
