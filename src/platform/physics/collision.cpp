#include "platform/physics/collision.h"

#include "platform/physics/collider.h"

namespace klonkaro {

Rigidbody* Collision::rigidbody() const {
  return other_->attachedRigidbody();
}
GameObject& Collision::gameObject() const {
  return other_->gameObject();
}

}  // namespace klonkaro
