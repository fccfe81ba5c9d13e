#pragma once
// What OnCollisionEnter receives: the other collider, its rigid body and the contact points, seen
// from the receiving side. Valid only during the callback (the points live in the physics world's
// reused buffers); copy what you keep.

#include <span>

#include "platform/core/vector3.h"

namespace klonkaro {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point;     // world point on the other collider's surface
  Vector3 normal;    // unit, pointing from the other collider toward this one
  float separation;  // negative while the shapes overlap
};

class Collision {
 public:
  Collision(Collider& self, Collider& other, std::span<const ContactPoint> contacts)
      : self_(&self), other_(&other), contacts_(contacts) {}

  // The collider that was hit, and the body it moves with (none for static scenery).
  Collider& collider() const { return *other_; }
  Rigidbody* rigidbody() const;
  GameObject& gameObject() const;
  // The receiving side's own collider (a body may carry several).
  Collider& thisCollider() const { return *self_; }

  std::span<const ContactPoint> contacts() const { return contacts_; }
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  const ContactPoint& GetContact(int index) const { return contacts_[index]; }

 private:
  Collider* self_;
  Collider* other_;
  std::span<const ContactPoint> contacts_;
};

}  // namespace klonkaro
