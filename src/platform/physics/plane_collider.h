#pragma once

#include "platform/physics/collider.h"

namespace klonkaro {

// An endless floor through the object's origin (plus center), facing the object's up. Always
// static scenery: cheaper for sphere contacts than a floor box. Under a Rigidbody it still stays
// where its object is and never moves with the body.
class PlaneCollider final : public Collider {
 protected:
  std::shared_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  bool staticOnly() const override { return true; }
};

}  // namespace klonkaro
