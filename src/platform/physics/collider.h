#pragma once
// Base of the collider shapes. A collider moves with the nearest Rigidbody at or above its object
// (the body's colliders form one compound shape); with none above, it is static scenery. A
// trigger reports entries (OnTriggerEnter) and never pushes. Setters apply at once. Sizes are
// scaled by the object's world scale, and rebuilt when the object's scale changes.

#include <cstdint>
#include <memory>

#include "platform/core/vector3.h"
#include "platform/engine/component.h"
#include "platform/physics/bullet_pool.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"

namespace klonkaro {

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // In the object's local space.
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31

  // The body this collider moves with, none for static scenery (or while not in the world).
  Rigidbody* attachedRigidbody() const { return owner_; }
  bool inWorld() const { return inWorld_; }

  void Reflect(Visitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Shapes never shrink below this (a zero scale would make them degenerate).
  static constexpr float kMinimumSize = 1e-3f;
  // The Bullet shape centred on the collider, at this world scale; equal ones are shared
  // (SharedShapes).
  virtual std::shared_ptr<btCollisionShape> BuildShape(Vector3 scale) const = 0;
  // Shapes that only static scenery can have (infinite planes).
  virtual bool staticOnly() const { return false; }
  // Call after a change of the shape's own fields.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  void Rebuild();

  bool isTrigger_ = false;
  Vector3 center_;
  int layer_ = PhysicsLayers::Default;
  uint32_t id_;
  PhysicsWorld* world_ = nullptr;
  Rigidbody* owner_ = nullptr;
  bool inWorld_ = false;
  bool standalone_ = false;  // has a Bullet object of its own (static, trigger)
  int standaloneIndex_ = -1;
  std::shared_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;
  PhysicsHandle handle_;
  uint32_t syncedVersion_ = 0;
  Vector3 builtScale_;
  int ignoreCount_ = 0;  // pairs with it in its world's IgnoreCollision set
  int ignoreHints_ = 0;  // partners' id bits, see the physics world's filter facts
};

}  // namespace klonkaro
