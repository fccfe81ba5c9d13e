#pragma once
// A simulated body. Dynamic bodies move under gravity, forces and contacts, and their pose is
// written to the Transform after each step; a script that moves the object teleports the body
// before the next step. Kinematic bodies follow their Transform, push dynamic bodies and ignore
// forces. The body's origin is its object's origin (also its centre of mass); its shape is the
// colliders at or below the object that no nearer body claims.
//
// Writes of non-finite values (velocity, force, position...) are refused with an error line and
// leave the body as it was. Units: metres, seconds, kilograms, radians per second for
// angularVelocity. Drag follows the usual engine rule: each step v *= 1 / (1 + dt * drag).

#include <memory>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"
#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/physics/bullet_pool.h"
#include "platform/physics/physics_world.h"

class btCompoundShape;
class btRigidBody;

namespace klonkaro {

// Per-axis freezes in world axes (the usual engine's values, so content can use them).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
KLONKARO_FLAG_NAMES(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ,
                    FreezeRotationX, FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation,
                    FreezeAll)
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                           static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (set & flags) == flags;
}

enum class ForceMode : int {
  Force = 0,           // mass * distance / time^2, spread over the next step
  Impulse = 1,         // mass * distance / time, at once
  VelocityChange = 2,  // distance / time, at once, whatever the mass
  Acceleration = 5,    // distance / time^2 over the next step, whatever the mass
};

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);  // > 0
  float drag() const { return drag_; }
  void SetDrag(float drag);  // >= 0
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);  // >= 0
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Switching keeps the body where it is; a body made dynamic starts at rest.
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);

  // Frozen axes read and stay zero. A kinematic body's velocity is its last step's motion and
  // cannot be written.
  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 radiansPerSecond);
  // Ignored by kinematic bodies; frozen axes take no part.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  // The body's pose: its object's, which the last step wrote (a move by game code since counts:
  // the next step carries the body there). Scripts ask it many times a step: inline.
  Vector3 position() const {
    const Vector3 p = poseTransform().position();
    return p.isFinite() ? p : bulletPosition();
  }
  Quaternion rotation() const {
    const Quaternion q = poseTransform().rotation();
    return q.isFinite() ? q : bulletRotation();
  }
  // Teleports the body and its object.
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);

  // Pose between the last two steps, for drawing: alpha 0 is the step before, 1 the last one.
  Pose InterpolatedPose(float alpha) const;

  void Reflect(Visitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  void ApplyMass();
  void ApplyDamping(float dt);
  void ApplyFactors();
  void ApplyGravity();
  // Kinematic bodies outside Bullet (no colliders) move by their poses alone.
  bool posedOnly() const { return isKinematic_ && !inBullet_; }
  const BodySlot* slot() const { return bodyIndex_ >= 0 ? &world_->bodies_[bodyIndex_] : nullptr; }
  // The world's slot (warm from the step) spares a trip through the object.
  const Transform& poseTransform() const {
    const BodySlot* s = slot();
    return s ? *s->transform : transform();
  }
  // Where Bullet has the body, for a transform that game code poisoned (refused at the next step).
  Vector3 bulletPosition() const;
  Quaternion bulletRotation() const;
  void SetBulletPose(const Pose& pose);
  // Keeps the body awake, as Bullet's activate(true) does.
  void Wake();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

  std::unique_ptr<btCollisionShape> empty_;  // before body_, which is built around it
  BulletPool::BodyPtr body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Collider*> solids_;  // child index in the compound = index here
  PhysicsHandle handle_;
  int id_;  // tells the filter which objects belong to this body
  PhysicsWorld* world_ = nullptr;
  int bodyIndex_ = -1;
  bool inBullet_ = false;
  float dampingStep_ = 0;  // the step length the damping was computed for
  Vector3 builtScale_ = Vector3::one();
};

}  // namespace klonkaro
