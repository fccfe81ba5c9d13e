#pragma once
// The world's rigid-body simulation (Bullet underneath), a WorldService: reach it with
// World::current().Service<PhysicsWorld>(). Rigidbody and Collider components join it while they
// are active and enabled.
//
// Each fixed step, after the components' FixedUpdate:
//   1. objects moved by game code since the last step carry their bodies along (teleport for a
//      dynamic body, a push for a kinematic one, which follows its transform);
//   2. Bullet steps once by the fixed delta;
//   3. every dynamic body's pose is written back to its Transform;
//   4. contact and trigger begins are reported: OnCollisionEnter / OnTriggerEnter go to the
//      components of the object carrying each collider and of its rigid body's object (each once).
//      A pair reports again only after it has separated. Only active and enabled components
//      hear it. A callback may deactivate or destroy anything: later reports involving a
//      collider that left the world are skipped.
//
// Drawing between steps: the renderer asks Rigidbody::InterpolatedPose(alpha) with the alpha that
// Draw receives; the Transform itself always holds the last step's pose.
//
// What collides: a pair needs a dynamic body on one side (kinematic and static colliders never
// touch each other), or a trigger with a rigid body on either side; both layers must collide
// (PhysicsLayers); pairs set with IgnoreCollision and parts of one body never touch.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/world_service.h"
#include "platform/physics/collision.h"
#include "platform/physics/contact_tracker.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btPersistentManifold;
class btRigidBody;

namespace klonkaro {

class Collider;
class Rigidbody;
class Transform;

struct Pose {
  Vector3 position;
  Quaternion rotation;
};

// What a Bullet collision object stands for (its user pointer).
struct PhysicsHandle {
  Rigidbody* body = nullptr;     // the body it moves with; none for static scenery
  Collider* collider = nullptr;  // its collider when it holds just one
  bool shapeless = false;        // a dynamic body without colliders: it moves but touches nothing
};

// A body's per-step state, kept in one contiguous array so that the step's passes over every
// body touch little memory.
struct BodySlot {
  Rigidbody* body;
  btRigidBody* bullet;
  Transform* transform;
  uint32_t syncedVersion;  // the transform's version when the body last matched it
  bool kinematic;
  bool posedOnly;    // kinematic without colliders, outside Bullet: PushPoses alone reads it
  float stepLength;  // of the step from previous to current
  Pose previous, current;
};

class PhysicsWorld final : public WorldService {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void FixedStep(float fixedDeltaTime) override;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 gravity);

  // The two colliders never touch (or touch again). For colliders merged into one body's shape,
  // the bodies stop touching only when every pair of their colliders is ignored.
  void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool IsIgnored(const Collider& a, const Collider& b) const;

  // Counts for tests and tools.
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  // Every body in the world, in no particular order (drawing asks their interpolated poses).
  const Rigidbody& body(int index) const { return *bodies_[static_cast<size_t>(index)].body; }
  int bulletObjectCount() const;
  size_t touchingPairCount() const { return tracker_.touchingCount(); }
  // What the last step's collision detection held, for tools that weigh a crowd's crowding.
  struct ContactCounts {
    int overlappingPairs = 0;   // pairs of boxes that overlap in the broadphase
    int touchingManifolds = 0;  // pairs of objects with at least one contact point
    int touchingMovers = 0;     // of those, pairs where both objects move under physics
    int contactPoints = 0;
  };
  ContactCounts contactCounts() const;

 private:
  friend class Rigidbody;
  friend class Collider;
  class Filter;
  struct Report {
    Ref<Collider> a, b;   // a callback may take either away
    uint32_t firstPoint;  // a's view, then b's view right after it
    uint32_t pointCount;
  };

  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  // forget: a later touch counts as a new begin (not so for a change of shape).
  void RemoveCollider(Collider& collider, bool forget = true);
  void Refresh(Collider& collider);
  // Rebuilds the body's shape and mass and puts it back into Bullet if it belongs there.
  void Reinsert(Rigidbody& body);
  void RemoveFromBullet(Rigidbody& body);
  void AttachSolid(Rigidbody& body, Collider& collider);
  void PlaceStandalone(Collider& collider);
  void RemoveStandalone(Collider& collider);
  Rigidbody* OwnerOf(const Collider& collider) const;
  // The filter reads only what the two objects carry (see FilterFacts).
  bool ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const;
  // For a compound on either side: ignored when every pair of their colliders is.
  bool PairIgnored(const btCollisionObject& a, const btCollisionObject& b) const;
  bool Ignored(uint32_t colliderA, uint32_t colliderB) const;
  void DropIgnores(const Collider& collider);
  size_t TableSlot(uint64_t key) const;
  void TableInsert(uint64_t key);
  void RebuildTable();
  static void SetFilterFacts(btCollisionObject& object, const PhysicsHandle& handle, int layer, bool trigger);
  btCollisionObject* ObjectOf(const Collider& collider) const;
  void Refilter();

  void PullTransforms(float dt);
  void PushPoses();
  // Game code put the body's object at a non-finite pose: back to the last good one.
  void RefusePose(BodySlot& slot);
  void FindBegins();
  void DispatchReports();
  bool Live(const Ref<Collider>& c) const;
  void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, const ContactPoint* points,
               uint32_t count);
  static Collider* ColliderAt(const PhysicsHandle& h, int childIndex);
  // The id of the collider that a manifold's first point names on side 0 or 1, -1 for none.
  static int ColliderIdAt(const btPersistentManifold& manifold, int side);

  std::unique_ptr<Filter> filter_;  // outlives the Bullet world that calls it
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  Vector3 gravity_{0, -9.81f, 0};

  BodySlot& SlotOf(const Rigidbody& body);

  std::vector<BodySlot> bodies_;       // every body in the world
  std::vector<Collider*> standalone_;  // colliders with a Bullet object of their own
  std::vector<uint64_t> ignored_;      // collider-id pairs that never touch, sorted
  // The same pairs hashed (open addressing, at most half full) for the filter's lookups.
  static constexpr uint64_t kNoKey = ~uint64_t{0};  // two ids of all ones: never a real pair
  std::vector<uint64_t> ignoreTable_;
  int tableShift_ = 64;
  uint32_t layersVersion_;
  float lastStep_ = 0;
  float dampingStep_ = 0;      // the step length all bodies' damping fits
  bool dampingDirty_ = false;  // a body's drag changed
  bool refilterPending_ = false;

  ContactTracker tracker_;
  std::vector<uint32_t> begun_;
  std::vector<Report> reports_;
  std::vector<ContactPoint> points_;
};

}  // namespace klonkaro
