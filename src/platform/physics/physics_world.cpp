#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace klonkaro {

namespace {

const PhysicsHandle& HandleOf(const btCollisionObject* object) {
  return *static_cast<const PhysicsHandle*>(object->getUserPointer());
}

Pose ColliderPose(const Collider& c) {
  const Transform& t = c.transform();
  const Quaternion q = t.rotation();
  return {t.position() + q * Vector3::Scale(t.lossyScale(), c.center()), q};
}

// x - x is 0 for a finite x and NaN otherwise: one sum tests all seven values without a branch each.
inline bool Finite(const Pose& pose) {
  const Vector3 p = pose.position;
  const Quaternion q = pose.rotation;
  return (p.x - p.x) + (p.y - p.y) + (p.z - p.z) + (q.x - q.x) + (q.y - q.y) + (q.z - q.z) + (q.w - q.w) == 0;
}

Pose PoseOf(const Transform& t) {
  return {t.position(), t.rotation()};
}

// The filter's facts, in each object's user index: layer and flags. User index 2 is the owning
// body's id (-1 for scenery), so that parts of one body never touch. User index 3 is the id of the
// object's collider when it holds just one (-1 for compounds), for the contact scan.
constexpr int kLayerBits = 31, kDynamic = 1 << 5, kTrigger = 1 << 6, kHasBody = 1 << 7, kShapeless = 1 << 8,
              kIgnores = 1 << 9, kHintShift = 10;

// The facts' top bits: one bit per ignored partner's id, modulo 16. A single collider whose bit is
// missing is no partner, which spares most pairs the table lookup.
int HintBit(uint32_t colliderId) {
  return 1 << (colliderId & 15);
}

}  // namespace

int PhysicsWorld::ColliderIdAt(const btPersistentManifold& m, int side) {
  const btCollisionObject& object = side == 0 ? *m.getBody0() : *m.getBody1();
  if (object.getUserIndex3() >= 0) return object.getUserIndex3();
  // Only compounds need the contact point, which lies further into the manifold.
  const btManifoldPoint& p = m.getContactPoint(0);
  const Collider* c = ColliderAt(HandleOf(&object), side == 0 ? p.m_index0 : p.m_index1);
  return c ? static_cast<int>(c->id_) : -1;
}

// The collider of a Bullet object that a contact point names (child index for compounds).
Collider* PhysicsWorld::ColliderAt(const PhysicsHandle& h, int childIndex) {
  if (h.collider) return h.collider;
  if (!h.body || childIndex < 0) return nullptr;
  const auto& solids = h.body->solids_;
  return childIndex < static_cast<int>(solids.size()) ? solids[childIndex] : nullptr;
}

class PhysicsWorld::Filter final : public btOverlapFilterCallback {
 public:
  explicit Filter(const PhysicsWorld& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return world_.ShouldCollide(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                *static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<Filter>(*this)),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      layersVersion_(PhysicsLayers::version()) {
  dynamics_->setGravity(ToBullet(gravity_));
  // Static objects are refreshed by hand when they move; the rest are active anyway.
  dynamics_->setForceUpdateAllAabbs(false);
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Normally empty: objects leave before services go. Cut what is left loose.
  std::vector<Collider*> colliders = standalone_;
  for (const BodySlot& slot : bodies_)
    colliders.insert(colliders.end(), slot.body->solids_.begin(), slot.body->solids_.end());
  while (!bodies_.empty()) {
    Rigidbody& b = *bodies_.back().body;
    RemoveBody(b);
    b.world_ = nullptr;
  }
  for (Collider* c : colliders) {
    RemoveCollider(*c);
    c->world_ = nullptr;
  }
}

int PhysicsWorld::bulletObjectCount() const {
  return dynamics_->getNumCollisionObjects();
}

PhysicsWorld::ContactCounts PhysicsWorld::contactCounts() const {
  ContactCounts counts;
  counts.overlappingPairs = dynamics_->getPairCache()->getNumOverlappingPairs();
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
    const int points = manifold.getNumContacts();
    counts.touchingManifolds += points > 0 ? 1 : 0;
    counts.touchingMovers += points > 0 && !manifold.getBody0()->isStaticOrKinematicObject() &&
                                     !manifold.getBody1()->isStaticOrKinematicObject()
                                 ? 1
                                 : 0;
    counts.contactPoints += points;
  }
  return counts;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  if (!gravity.isFinite()) {
    Log::Error("PhysicsWorld: non-finite gravity refused");
    return;
  }
  gravity_ = gravity;
  dynamics_->setGravity(ToBullet(gravity));
  for (BodySlot& slot : bodies_) slot.body->ApplyGravity();
}

BodySlot& PhysicsWorld::SlotOf(const Rigidbody& body) {
  return bodies_[body.bodyIndex_];
}

// ---- membership ------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::OwnerOf(const Collider& collider) const {
  if (collider.staticOnly()) return nullptr;
  for (const GameObject* go = &collider.gameObject(); go; go = go->parent()) {
    for (const auto& c : go->components()) {
      auto* body = dynamic_cast<Rigidbody*>(c.get());
      if (body && body->world_ == this && body->bodyIndex_ >= 0) return body;
    }
  }
  return nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.bodyIndex_ >= 0) return;
  body.bodyIndex_ = static_cast<int>(bodies_.size());
  Transform& t = body.transform();
  const Pose pose{t.position(), t.rotation()};
  bodies_.push_back({&body, body.body_.get(), &t, t.version(), body.isKinematic_, false, 0, pose, pose});
  body.SetBulletPose(pose);
  body.builtScale_ = t.lossyScale();
  body.dampingStep_ = 0;
  dampingDirty_ = true;
  body.ApplyGravity();
  Reinsert(body);
  // Colliders already in the world below this body now move with it.
  for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>()) {
    if (!c->inWorld_ || c->world_ != this || OwnerOf(*c) != &body) continue;
    RemoveCollider(*c);
    AddCollider(*c);
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (body.bodyIndex_ < 0) return;
  RemoveFromBullet(body);
  bodies_[body.bodyIndex_] = bodies_.back();
  bodies_[body.bodyIndex_].body->bodyIndex_ = body.bodyIndex_;
  bodies_.pop_back();
  body.bodyIndex_ = -1;
  // Its colliders (merged ones and its triggers) leave with it, or find another home when only
  // the body goes away.
  const bool subtreeStays = body.gameObject().activeInHierarchy();
  std::vector<Collider*> moved = body.solids_;
  for (Collider* c : standalone_)
    if (c->owner_ == &body) moved.push_back(c);
  for (Collider* c : moved) {
    RemoveCollider(*c);
    if (subtreeStays && c->isActiveAndEnabled()) AddCollider(*c);
  }
  body.solids_.clear();
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.inWorld_) return;
  c.world_ = this;
  c.inWorld_ = true;
  Rigidbody* owner = OwnerOf(c);
  c.owner_ = owner;
  if (owner && !c.isTrigger_) {
    owner->solids_.push_back(&c);
    Reinsert(*owner);
  } else {
    PlaceStandalone(c);
  }
}

void PhysicsWorld::Refresh(Collider& c) {
  if (!c.inWorld_) return;
  RemoveCollider(c, false);
  AddCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool forget) {
  if (!c.inWorld_) return;
  c.inWorld_ = false;
  if (c.standalone_) {
    RemoveStandalone(c);
  } else if (Rigidbody* owner = c.owner_) {
    std::erase(owner->solids_, &c);
    Reinsert(*owner);
  }
  c.owner_ = nullptr;
  if (forget) tracker_.Forget(c.id_);
}

void PhysicsWorld::PlaceStandalone(Collider& c) {
  c.Rebuild();
  if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *c.object_;
  o.setCollisionShape(c.shape_.get());
  o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                      (c.isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  c.handle_ = {c.owner_, &c, false};
  o.setUserPointer(&c.handle_);
  o.setUserIndex2(c.owner_ ? c.owner_->id_ : -1);
  SetFilterFacts(o, c.handle_, c.layer_, c.isTrigger_);
  const Pose pose = ColliderPose(c);
  o.setWorldTransform(btTransform(ToBullet(pose.rotation), ToBullet(pose.position)));
  dynamics_->addCollisionObject(&o);
  // Scenery sleeps, as Bullet's own static bodies do: only awake bodies test against it.
  // Triggers stay awake to see bodies that come to rest inside.
  o.forceActivationState(c.isTrigger_ ? ACTIVE_TAG : ISLAND_SLEEPING);
  c.syncedVersion_ = c.transform().version();
  c.standalone_ = true;
  c.standaloneIndex_ = static_cast<int>(standalone_.size());
  standalone_.push_back(&c);
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
  dynamics_->removeCollisionObject(c.object_.get());
  standalone_[c.standaloneIndex_] = standalone_.back();
  standalone_[c.standaloneIndex_]->standaloneIndex_ = c.standaloneIndex_;
  standalone_.pop_back();
  c.standaloneIndex_ = -1;
  c.standalone_ = false;
}

void PhysicsWorld::RemoveFromBullet(Rigidbody& body) {
  if (!body.inBullet_) return;
  dynamics_->removeRigidBody(body.body_.get());
  body.inBullet_ = false;
}

void PhysicsWorld::Reinsert(Rigidbody& body) {
  RemoveFromBullet(body);
  if (body.bodyIndex_ < 0) return;
  btRigidBody& rb = *body.body_;
  const Pose bodyPose{body.transform().position(), body.transform().rotation()};
  // The transform is the truth here (a kinematic body outside Bullet never told Bullet its moves).
  body.SetBulletPose(bodyPose);
  BodySlot& slot = SlotOf(body);
  slot.syncedVersion = body.transform().version();
  slot.kinematic = body.isKinematic_;
  const Quaternion toLocal = Quaternion::Inverse(bodyPose.rotation);
  auto& solids = body.solids_;
  for (Collider* c : solids) c->Rebuild();

  PhysicsHandle& h = body.handle_;
  h.collider = nullptr;
  h.shapeless = solids.empty();
  int layer = PhysicsLayers::Default;
  btCollisionShape* shape = body.empty_.get();
  body.compound_.reset();
  if (!solids.empty()) {
    // The layer of a collider on the body's own object, else of its first collider.
    layer = solids.front()->layer_;
    for (Collider* c : solids)
      if (&c->gameObject() == &body.gameObject()) {
        layer = c->layer_;
        break;
      }
    auto local = [&](const Collider& c) {
      const Pose p = ColliderPose(c);
      return btTransform(ToBullet(toLocal * p.rotation),
                         ToBullet(toLocal * (p.position - bodyPose.position)));
    };
    const btTransform first = local(*solids.front());
    const bool centred =
        first.getOrigin().length2() < 1e-12f && std::fabs(first.getRotation().w()) > 1 - 1e-6f;
    if (solids.size() == 1 && centred) {
      shape = solids.front()->shape_.get();
      h.collider = solids.front();
    } else {
      body.compound_ = std::make_unique<btCompoundShape>(false, static_cast<int>(solids.size()));
      for (Collider* c : solids) body.compound_->addChildShape(local(*c), c->shape_.get());
      shape = body.compound_.get();
    }
  }
  rb.setCollisionShape(shape);
  SetFilterFacts(rb, h, layer, false);

  int flags = rb.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (body.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  body.ApplyMass();
  body.ApplyGravity();
  rb.setActivationState(body.isKinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  body.builtScale_ = body.transform().lossyScale();
  // A kinematic body with nothing to touch has no business in the broadphase.
  slot.posedOnly = body.isKinematic_ && h.shapeless;
  if (slot.posedOnly) return;
  dynamics_->addRigidBody(&rb);
  body.inBullet_ = true;
}

// ---- filtering -------------------------------------------------------------------------------

void PhysicsWorld::SetFilterFacts(btCollisionObject& object, const PhysicsHandle& h, int layer,
                                  bool trigger) {
  object.setUserIndex3(h.collider ? static_cast<int>(h.collider->id_) : -1);
  int facts = layer & kLayerBits;
  if (h.body) facts |= kHasBody;
  // A trigger riding on a body is no dynamic body itself.
  if (h.body && !trigger && !h.body->isKinematic_) facts |= kDynamic;
  if (trigger) facts |= kTrigger;
  if (h.shapeless) facts |= kShapeless;
  bool ignores = false;
  int hints = 0;
  auto add = [&](const Collider& c) {
    if (c.ignoreCount_ == 0) return;
    ignores = true;
    hints |= c.ignoreHints_;
  };
  if (h.collider) {
    add(*h.collider);
  } else if (h.body) {
    for (const Collider* c : h.body->solids_) add(*c);
  }
  if (ignores) facts |= kIgnores | hints << kHintShift;
  object.setUserIndex(facts);
}

inline size_t PhysicsWorld::TableSlot(uint64_t key) const {
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> tableShift_);
}

inline bool PhysicsWorld::Ignored(uint32_t a, uint32_t b) const {
  // The filter asks this for every overlap of moving objects, every step (a hand always overlaps
  // the body it ignores): a hash lookup, one probe or two at the table's half load.
  if (ignored_.empty()) return false;
  const uint64_t key = ContactTracker::Key(a, b);
  const size_t mask = ignoreTable_.size() - 1;
  for (size_t i = TableSlot(key);; i = (i + 1) & mask) {
    if (ignoreTable_[i] == key) return true;
    if (ignoreTable_[i] == kNoKey) return false;
  }
}

inline bool PhysicsWorld::ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const {
  const int fa = a.getUserIndex(), fb = b.getUserIndex(), either = fa | fb;
  if (either & kShapeless) return false;
  if (a.getUserIndex2() >= 0 && a.getUserIndex2() == b.getUserIndex2()) return false;
  if (!(either & kDynamic) && (!(either & kTrigger) || !(either & kHasBody))) return false;
  if (!PhysicsLayers::Collides(fa & kLayerBits, fb & kLayerBits)) return false;
  if (!(fa & fb & kIgnores)) return true;
  const int idA = a.getUserIndex3(), idB = b.getUserIndex3();
  if (idA < 0 || idB < 0) return !PairIgnored(a, b);
  return !(fa >> kHintShift & HintBit(static_cast<uint32_t>(idB))) ||
         !Ignored(static_cast<uint32_t>(idA), static_cast<uint32_t>(idB));
}

void PhysicsWorld::TableInsert(uint64_t key) {
  const size_t mask = ignoreTable_.size() - 1;
  size_t i = TableSlot(key);
  while (ignoreTable_[i] != kNoKey) i = (i + 1) & mask;
  ignoreTable_[i] = key;
}

void PhysicsWorld::RebuildTable() {
  int log2Size = 4;
  while ((size_t{1} << log2Size) < ignored_.size() * 2) ++log2Size;
  tableShift_ = 64 - log2Size;
  ignoreTable_.assign(size_t{1} << log2Size, kNoKey);
  for (uint64_t key : ignored_) TableInsert(key);
}

bool PhysicsWorld::PairIgnored(const btCollisionObject& a, const btCollisionObject& b) const {
  auto ignored = [this](uint32_t x, uint32_t y) { return Ignored(x, y); };
  auto each = [](const PhysicsHandle& h, auto&& fn) {
    if (h.collider) return fn(*h.collider);
    for (Collider* c : h.body->solids_)
      if (!fn(*c)) return false;
    return true;
  };
  return each(HandleOf(&a), [&](const Collider& ca) {
    return each(HandleOf(&b), [&](const Collider& cb) { return ignored(ca.id_, cb.id_); });
  });
}

btCollisionObject* PhysicsWorld::ObjectOf(const Collider& c) const {
  if (!c.inWorld_ || c.world_ != this) return nullptr;
  if (c.standalone_) return c.object_.get();
  return c.owner_ ? c.owner_->body_.get() : nullptr;
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  const uint64_t key = ContactTracker::Key(a.id_, b.id_);
  auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key);
  if ((it != ignored_.end() && *it == key) == ignore) return;
  if (ignore) {
    ignored_.insert(it, key);
    if (ignoreTable_.size() < ignored_.size() * 2) {
      RebuildTable();
    } else {
      TableInsert(key);
    }
  } else {
    ignored_.erase(it);
    RebuildTable();
  }
  Collider* pair[2] = {const_cast<Collider*>(&a), const_cast<Collider*>(&b)};
  for (int k = 0; k < 2; ++k) {
    Collider* c = pair[k];
    c->ignoreCount_ += ignore ? 1 : -1;
    // Hints only gather (a stale one merely costs a lookup) until the last partner goes.
    if (ignore) c->ignoreHints_ |= HintBit(pair[1 - k]->id_);
    if (c->ignoreCount_ == 0) c->ignoreHints_ = 0;
    c->world_ = this;
  }
  for (Collider* c : pair) {
    if (btCollisionObject* o = ObjectOf(*c)) {
      const PhysicsHandle& h = HandleOf(o);
      const bool standalone = c->standalone_;
      int layer = o->getUserIndex() & kLayerBits;
      SetFilterFacts(*o, h, layer, standalone && c->isTrigger_);
    }
  }
  refilterPending_ = true;
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
  return Ignored(a.id_, b.id_);
}

void PhysicsWorld::DropIgnores(const Collider& c) {
  std::erase_if(ignored_, [id = c.id_](uint64_t key) {
    return static_cast<uint32_t>(key >> 32) == id || static_cast<uint32_t>(key) == id;
  });
  RebuildTable();
}

void PhysicsWorld::Refilter() {
  // Rare (a matrix or ignore change): every object goes through the filter again.
  for (BodySlot& slot : bodies_) {
    Rigidbody* b = slot.body;
    if (!b->inBullet_) continue;
    dynamics_->removeRigidBody(b->body_.get());
    dynamics_->addRigidBody(b->body_.get());
  }
  for (Collider* c : standalone_) {
    const int state = c->object_->getActivationState();
    dynamics_->removeCollisionObject(c->object_.get());
    dynamics_->addCollisionObject(c->object_.get());
    c->object_->forceActivationState(state);
  }
  layersVersion_ = PhysicsLayers::version();
  refilterPending_ = false;
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
  if (!(dt > 0)) return;
  if (refilterPending_ || layersVersion_ != PhysicsLayers::version()) Refilter();
  PullTransforms(dt);
  dynamics_->stepSimulation(dt, 0);
  lastStep_ = dt;
  PushPoses();
  FindBegins();
  DispatchReports();
}

void PhysicsWorld::PullTransforms(float dt) {
  if (dt != dampingStep_ || dampingDirty_) {
    for (BodySlot& slot : bodies_)
      if (slot.body->dampingStep_ != dt) slot.body->ApplyDamping(dt);
    dampingStep_ = dt;
    dampingDirty_ = false;
  }
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodySlot& slot = bodies_[i];
    if (slot.posedOnly) continue;
    Transform& t = *slot.transform;
    if (t.version() == slot.syncedVersion) continue;
    Rigidbody& b = *slot.body;
    if (const Pose pose = PoseOf(t); !Finite(pose)) {
      RefusePose(slot);
    } else {
      if (t.lossyScale() != b.builtScale_) Reinsert(b);
      b.SetBulletPose(pose);
      if (!b.isKinematic_) slot.current = pose;
    }
    slot.syncedVersion = t.version();
  }
  for (size_t i = 0; i < standalone_.size(); ++i) {
    Collider& c = *standalone_[i];
    Transform& t = c.gameObject().transform();
    if (t.version() == c.syncedVersion_) continue;
    if (!Finite(PoseOf(t))) {
      Log::Error("Collider " + c.gameObject().path() + ": non-finite position ignored");
      c.syncedVersion_ = t.version();
      continue;
    }
    if (t.lossyScale() != c.builtScale_) {
      dynamics_->removeCollisionObject(c.object_.get());
      c.Rebuild();
      c.object_->setCollisionShape(c.shape_.get());
      dynamics_->addCollisionObject(c.object_.get());
    }
    const Pose pose = ColliderPose(c);
    c.object_->setWorldTransform(btTransform(ToBullet(pose.rotation), ToBullet(pose.position)));
    dynamics_->updateSingleAabb(c.object_.get());
    c.syncedVersion_ = t.version();
  }
}

void PhysicsWorld::RefusePose(BodySlot& slot) {
  Log::Error("Rigidbody " + slot.body->gameObject().path() + ": non-finite position refused");
  slot.transform->SetPositionAndRotation(slot.current.position, slot.current.rotation);
}

void PhysicsWorld::PushPoses() {
  for (BodySlot& slot : bodies_) {
    slot.previous = slot.current;
    slot.stepLength = lastStep_;
    Transform& t = *slot.transform;
    if (slot.kinematic) {
      if (const Pose pose = PoseOf(t); slot.posedOnly && !Finite(pose)) {
        RefusePose(slot);
      } else {
        slot.current = pose;
      }
      continue;
    }
    if (!slot.bullet->isActive()) continue;
    const btTransform& bt = slot.bullet->getWorldTransform();
    slot.current = {FromBullet(bt.getOrigin()), FromBullet(bt.getRotation())};
    t.SetPositionAndRotation(slot.current.position, slot.current.rotation);
    slot.syncedVersion = t.version();
  }
}

// ---- contacts --------------------------------------------------------------------------------

void PhysicsWorld::FindBegins() {
  reports_.clear();
  points_.clear();
  begun_.clear();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const int a = ColliderIdAt(*m, 0);
    const int b = ColliderIdAt(*m, 1);
    if (a >= 0 && b >= 0)
      tracker_.Touch(ContactTracker::Key(static_cast<uint32_t>(a), static_cast<uint32_t>(b)),
                     static_cast<uint32_t>(i));
  }
  tracker_.EndStep(begun_);
  for (uint32_t i : begun_) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(static_cast<int>(i));
    const btManifoldPoint& p0 = m->getContactPoint(0);
    Collider* a = ColliderAt(HandleOf(m->getBody0()), p0.m_index0);
    Collider* b = ColliderAt(HandleOf(m->getBody1()), p0.m_index1);
    const uint32_t count = static_cast<uint32_t>(m->getNumContacts());
    reports_.push_back({Ref<Collider>(a), Ref<Collider>(b), static_cast<uint32_t>(points_.size()), count});
    // Bullet's normal points from b toward a: a's view as is, b's view reversed.
    for (int side = 0; side < 2; ++side) {
      for (uint32_t k = 0; k < count; ++k) {
        const btManifoldPoint& p = m->getContactPoint(static_cast<int>(k));
        const Vector3 normal = FromBullet(p.m_normalWorldOnB);
        if (side == 0) {
          points_.push_back({FromBullet(p.getPositionWorldOnB()), normal, p.getDistance()});
        } else {
          points_.push_back({FromBullet(p.getPositionWorldOnA()), -normal, p.getDistance()});
        }
      }
    }
  }
}

bool PhysicsWorld::Live(const Ref<Collider>& c) const {
  const Collider* p = c.get();
  return p && p->inWorld_ && p->world_ == this;
}

void PhysicsWorld::DispatchReports() {
  for (const Report& r : reports_) {
    if (!Live(r.a) || !Live(r.b)) continue;
    Deliver(r.a, r.b, &points_[r.firstPoint], r.pointCount);
    if (!Live(r.a) || !Live(r.b)) continue;
    Deliver(r.b, r.a, &points_[r.firstPoint + r.pointCount], r.pointCount);
  }
}

void PhysicsWorld::Deliver(const Ref<Collider>& self, const Ref<Collider>& other, const ContactPoint* points,
                           uint32_t count) {
  const bool trigger = self->isTrigger_ || other->isTrigger_;
  const Collision collision(*self, *other, std::span<const ContactPoint>(points, count));
  auto send = [&](GameObject& go) {
    // Hooks may add components or switch anything off: index, and re-check each time.
    for (size_t i = 0; i < go.components().size(); ++i) {
      if (!Live(self) || !Live(other) || !go.activeInHierarchy()) return;
      Component* c = go.components()[i].get();
      if (!c->isActiveAndEnabled()) continue;
      if (trigger) {
        c->OnTriggerEnter(*other);
      } else {
        c->OnCollisionEnter(collision);
      }
    }
  };
  GameObject& own = self->gameObject();
  send(own);
  if (!Live(self) || !Live(other)) return;
  if (Rigidbody* body = self->owner_; body && &body->gameObject() != &own) send(body->gameObject());
}

}  // namespace klonkaro
