// One fixed step of N fighters through our components, against raw Bullet stepping the same bodies
// with the same steering and the same contact-begin scan. A fighter: a body sphere steered along a
// wandering heading, two hand spheres flying after swinging anchors (never touching their own
// body), two kinematic feet without colliders placed beside the body. A floor plane and four walls.
// The raw version, like any game, reads the moved bodies' poses out after the step (the last two,
// for drawing between steps); ours writes them to the Transforms and keeps the same two.
//
//   bench_physics --benchmark_filter='Step/SideBySide'   (ratio = ours / raw, stepped in turn)

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace klonkaro {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kBodyRadius = 0.5f, kHandRadius = 0.2f;
constexpr int kWarmUpSteps = 120;

// The fighters' steering, shared by both versions so that they simulate the same thing.
struct Moves {
  static Vector3 Start(int i, int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    return {(i % side - side * 0.5f) * 3.0f, kBodyRadius, (i / side - side * 0.5f) * 3.0f};
  }
  static float HalfArena(int n) { return std::ceil(std::sqrt(static_cast<float>(n))) * 1.5f + 2.0f; }
  static Vector3 Heading(int i, float t) {
    const float a = i * 2.39996f + t * (0.6f + (i % 3) * 0.25f);
    return {std::sin(a), 0, std::cos(a)};
  }
  // Velocity steering: close a fraction of the gap to the target velocity, vertical kept.
  static Vector3 BodyVelocity(Vector3 v, Vector3 heading) {
    const Vector3 target = heading * 3.0f;
    const float k = std::min(kDt * 4.0f, 1.0f);
    return {v.x + (target.x - v.x) * k, v.y, v.z + (target.z - v.z) * k};
  }
  static Vector3 HandAnchor(Vector3 body, Vector3 f, int side, float t) {
    const Vector3 r{f.z, 0, -f.x};
    const float swing = 0.45f + 0.3f * std::sin(6.0f * t + side * 3.14159f);
    return body + r * (side ? 0.6f : -0.6f) + f * swing;
  }
  static Vector3 HandVelocity(Vector3 hand, Vector3 anchor) {
    return Vector3::ClampMagnitude((anchor - hand) * 12.0f, 8.0f);
  }
  static Vector3 Foot(Vector3 body, Vector3 f, int side) {
    return Vector3{body.x, 0.05f, body.z} + Vector3{f.z, 0, -f.x} * (side ? 0.25f : -0.25f);
  }
};

// ---- ours: components on game objects ------------------------------------------------------

struct Clock final : Component {
  float t = 0;
  void FixedUpdate() override { t += kDt; }
};

struct BodyTag final : Component {};

// Steers a whole fighter in the raw loop's order, so that both versions share the same steering
// code: what differs is only how poses and velocities pass through the physics layer.
struct FighterDriver final : Component {
  int index = 0;
  const Clock* clock = nullptr;
  Rigidbody* body = nullptr;
  Rigidbody* hands[2] = {};
  Transform* feet[2] = {};
  void FixedUpdate() override {
    const float t = clock->t;
    const Vector3 heading = Moves::Heading(index, t);
    body->SetVelocity(Moves::BodyVelocity(body->velocity(), heading));
    const Vector3 p = body->position();
    for (int side = 0; side < 2; ++side) {
      Rigidbody& h = *hands[side];
      h.SetVelocity(Moves::HandVelocity(h.position(), Moves::HandAnchor(p, heading, side, t)));
      feet[side]->SetPosition(Moves::Foot(p, heading, side));
    }
  }
};

// Hears the hand's contact begins, as a fighter's hand does.
struct HandContact final : Component {
  int* hits = nullptr;
  void OnCollisionEnter(const Collision& c) override {
    if (Rigidbody* other = c.rigidbody(); other && other->GetComponent<BodyTag>()) ++*hits;
  }
};

class OursScene {
 public:
  explicit OursScene(int fighters) {
    world_.time().maxFixedStepsPerFrame = 1;
    clock_ = &world_.CreateObject("Clock").AddComponent<Clock>();
    world_.CreateObject("Floor").AddComponent<PlaneCollider>();
    const float half = Moves::HalfArena(fighters);
    for (int s = 0; s < 4; ++s) {
      GameObject& wall = world_.CreateObject("Wall");
      const bool alongX = s < 2;
      const float at = (s % 2 ? half : -half);
      wall.transform().SetPosition(alongX ? Vector3{at, 1, 0} : Vector3{0, 1, at});
      wall.AddComponent<BoxCollider>().SetSize(alongX ? Vector3{0.5f, 2, 2 * half}
                                                      : Vector3{2 * half, 2, 0.5f});
    }
    for (int i = 0; i < fighters; ++i) AddFighter(i, fighters);
  }

  void Step() { world_.Tick(kDt); }
  int hits() const { return hits_; }

 private:
  void AddFighter(int i, int n) {
    GameObject& root = world_.CreateObject("Fighter");
    const Vector3 start = Moves::Start(i, n);
    GameObject& bodyObject = world_.CreateObject("Body", &root.transform());
    bodyObject.transform().SetPosition(start);
    auto& body = bodyObject.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    auto& bodyShape = bodyObject.AddComponent<SphereCollider>();
    bodyShape.SetRadius(kBodyRadius);
    bodyObject.AddComponent<BodyTag>();
    auto& driver = root.AddComponent<FighterDriver>();
    driver.index = i;
    driver.clock = clock_;
    driver.body = &body;
    for (int side = 0; side < 2; ++side) {
      GameObject& handObject = world_.CreateObject("Hand", &root.transform());
      handObject.transform().SetPosition(Moves::HandAnchor(start, Moves::Heading(i, 0), side, 0));
      auto& hand = handObject.AddComponent<Rigidbody>();
      hand.SetMass(0.2f);
      hand.SetUseGravity(false);
      auto& handShape = handObject.AddComponent<SphereCollider>();
      handShape.SetRadius(kHandRadius);
      world_.Service<PhysicsWorld>().IgnoreCollision(handShape, bodyShape);
      handObject.AddComponent<HandContact>().hits = &hits_;
      driver.hands[side] = &hand;

      GameObject& footObject = world_.CreateObject("Foot", &root.transform());
      footObject.AddComponent<Rigidbody>().SetKinematic(true);
      driver.feet[side] = &footObject.transform();
    }
  }

  World world_;
  Clock* clock_ = nullptr;
  int hits_ = 0;
};

// ---- raw Bullet: the same bodies in plain arrays -------------------------------------------

class RawScene {
 public:
  explicit RawScene(int fighters) : n_(fighters) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    AddStatic(&plane_, btTransform::getIdentity());
    const float half = Moves::HalfArena(fighters);
    wallX_ = std::make_unique<btBoxShape>(btVector3(0.25f, 1, half));
    wallZ_ = std::make_unique<btBoxShape>(btVector3(half, 1, 0.25f));
    for (int s = 0; s < 4; ++s) {
      const bool alongX = s < 2;
      const float at = (s % 2 ? half : -half);
      AddStatic(alongX ? wallX_.get() : wallZ_.get(),
                btTransform(btQuaternion::getIdentity(), alongX ? btVector3(at, 1, 0) : btVector3(0, 1, at)));
    }
    for (int i = 0; i < fighters; ++i) {
      const Vector3 start = Moves::Start(i, fighters);
      btRigidBody* body = AddBody(&bodyShape_, 1.0f, start, i, kBody);
      body->setAngularFactor(btVector3(0, 1, 0));
      bodies_.push_back(body);
      for (int side = 0; side < 2; ++side) {
        btRigidBody* hand =
            AddBody(&handShape_, 0.2f, Moves::HandAnchor(start, Moves::Heading(i, 0), side, 0), i, kHand);
        hand->setGravity(btVector3(0, 0, 0));
        hands_.push_back(hand);
        feet_.push_back(btTransform::getIdentity());
      }
    }
  }

  ~RawScene() {
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) {
      btCollisionObject* o = world_.getCollisionObjectArray()[i];
      world_.removeCollisionObject(o);
      delete o;
    }
  }

  void Step() {
    t_ += kDt;
    for (int i = 0; i < n_; ++i) {
      btRigidBody* b = bodies_[i];
      const Vector3 heading = Moves::Heading(i, t_);
      const Vector3 v = Moves::BodyVelocity(FromBt(b->getLinearVelocity()), heading);
      b->setLinearVelocity(btVector3(v.x, v.y, v.z));
      const Vector3 p = FromBt(b->getWorldTransform().getOrigin());
      for (int side = 0; side < 2; ++side) {
        btRigidBody* h = hands_[2 * i + side];
        const Vector3 hv = Moves::HandVelocity(FromBt(h->getWorldTransform().getOrigin()),
                                               Moves::HandAnchor(p, heading, side, t_));
        h->setLinearVelocity(btVector3(hv.x, hv.y, hv.z));
        const Vector3 f = Moves::Foot(p, heading, side);
        feet_[2 * i + side].setOrigin(btVector3(f.x, f.y, f.z));
      }
    }
    world_.stepSimulation(kDt, 0);
    ReadPoses();
    ScanContacts();
  }

  int hits() const { return hits_; }

 private:
  enum Kind { kScenery = 0, kBody = 1, kHand = 2 };
  // User index: kind; user index 2: fighter.
  struct Filter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
      auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
      if (a->getUserIndex() == kScenery && b->getUserIndex() == kScenery) return false;
      const bool ownHand =
          a->getUserIndex2() == b->getUserIndex2() && a->getUserIndex() + b->getUserIndex() == kBody + kHand;
      return !ownHand;
    }
  };

  static Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
  static Quaternion FromBtQ(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

  void AddStatic(btCollisionShape* shape, const btTransform& at) {
    auto* o = new btCollisionObject();
    o->setCollisionShape(shape);
    o->setWorldTransform(at);
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    o->setUserIndex(kScenery);
    o->setUserIndex2(-1);
    world_.addCollisionObject(o);
    o->forceActivationState(ISLAND_SLEEPING);
  }

  btRigidBody* AddBody(btCollisionShape* shape, float mass, Vector3 at, int fighter, Kind kind) {
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    auto* b = new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    b->setFlags(0);                                                  // no gyroscopic term, as ours
    b->setDamping(0, 1 - std::pow(1 / (1 + kDt * 0.05f), 1 / kDt));  // ours: drag 0, angular 0.05
    b->setUserIndex(kind);
    b->setUserIndex2(fighter);
    world_.addRigidBody(b);
    moving_.push_back(b);
    previous_poses_.push_back({at, Quaternion::identity()});
    current_poses_.push_back({at, Quaternion::identity()});
    return b;
  }

  // Every game reads the moved bodies' poses out for drawing: keep the last two for interpolation.
  void ReadPoses() {
    for (size_t i = 0; i < moving_.size(); ++i) {
      const btRigidBody* b = moving_[i];
      if (!b->isActive()) continue;
      previous_poses_[i] = current_poses_[i];
      const btTransform& t = b->getWorldTransform();
      current_poses_[i] = {FromBt(t.getOrigin()), FromBtQ(t.getRotation())};
    }
  }

  // Begins: pairs touching now that did not touch in the step before.
  void ScanContacts() {
    current_.clear();
    const int m = dispatcher_.getNumManifolds();
    for (int i = 0; i < m; ++i) {
      const btPersistentManifold* pm = dispatcher_.getManifoldByIndexInternal(i);
      if (pm->getNumContacts() == 0) continue;
      auto a = reinterpret_cast<uintptr_t>(pm->getBody0()), b = reinterpret_cast<uintptr_t>(pm->getBody1());
      current_.push_back({std::min(a, b), std::max(a, b), i});
    }
    std::sort(current_.begin(), current_.end(),
              [](const Pair& x, const Pair& y) { return x.key() < y.key(); });
    size_t p = 0;
    for (const Pair& pair : current_) {
      while (p < previous_.size() && previous_[p] < pair.key()) ++p;
      if (p < previous_.size() && previous_[p] == pair.key()) continue;
      const btPersistentManifold* pm = dispatcher_.getManifoldByIndexInternal(pair.manifold);
      const int k0 = pm->getBody0()->getUserIndex(), k1 = pm->getBody1()->getUserIndex();
      if (k0 + k1 == kBody + kHand) ++hits_;  // a hand on another fighter's body
    }
    previous_.clear();
    for (const Pair& pair : current_) previous_.push_back(pair.key());
  }

  struct Pair {
    uintptr_t a, b;
    int manifold;
    std::pair<uintptr_t, uintptr_t> key() const { return {a, b}; }
  };

  int n_;
  float t_ = 0;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  Filter filter_;
  btStaticPlaneShape plane_{btVector3(0, 1, 0), 0};
  btSphereShape bodyShape_{kBodyRadius};
  btSphereShape handShape_{kHandRadius};
  std::unique_ptr<btBoxShape> wallX_, wallZ_;
  std::vector<btRigidBody*> bodies_, hands_;
  std::vector<btTransform> feet_;
  std::vector<const btRigidBody*> moving_;
  std::vector<Pose> previous_poses_, current_poses_;
  std::vector<Pair> current_;
  std::vector<std::pair<uintptr_t, uintptr_t>> previous_;
  int hits_ = 0;
};

template <class Scene>
void Step(benchmark::State& state) {
  const int fighters = static_cast<int>(state.range(0));
  Scene scene(fighters);
  for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
  const int hitsBefore = scene.hits();
  for (auto _ : state) scene.Step();
  state.counters["fighters"] = fighters;
  state.counters["hits/step"] = static_cast<double>(scene.hits() - hitsBefore) /
                                static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

using StepClock = std::chrono::steady_clock;

// One timed step of each scene. Out of line so that an instruction count sees the timed steps
// alone: valgrind --tool=callgrind --toggle-collect='*StepInTurn*', then compare the inclusive
// counts of World::Tick and RawScene::Step.
[[gnu::noinline]] void StepInTurn(OursScene& ours, RawScene& raw, StepClock::duration& oursTime,
                                  StepClock::duration& rawTime) {
  const auto t0 = StepClock::now();
  ours.Step();
  const auto t1 = StepClock::now();
  raw.Step();
  const auto t2 = StepClock::now();
  oursTime += t1 - t0;
  rawTime += t2 - t1;
}

// Both scenes stepped in turn, each step timed on its own: the machine's load falls on both alike.
void SideBySide(benchmark::State& state) {
  const int fighters = static_cast<int>(state.range(0));
  OursScene ours(fighters);
  RawScene raw(fighters);
  for (int i = 0; i < kWarmUpSteps; ++i) {
    ours.Step();
    raw.Step();
  }
  const int oursHitsBefore = ours.hits(), rawHitsBefore = raw.hits();
  StepClock::duration oursTime{}, rawTime{};
  for (auto _ : state) StepInTurn(ours, raw, oursTime, rawTime);
  const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  const double oursUs = std::chrono::duration<double, std::micro>(oursTime).count() / n;
  const double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / n;
  state.counters["ours_us"] = oursUs;
  state.counters["raw_us"] = rawUs;
  state.counters["ratio"] = oursUs / rawUs;
  // The same contacts reported by both: hand-on-body begins per step.
  state.counters["hits_ours"] = (ours.hits() - oursHitsBefore) / n;
  state.counters["hits_raw"] = (raw.hits() - rawHitsBefore) / n;
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {10, 25, 50, 100, 200}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(Step<OursScene>)->Name("Step/Ours")->Apply(Sizes);
BENCHMARK(Step<RawScene>)->Name("Step/Raw")->Apply(Sizes);
BENCHMARK(SideBySide)->Name("Step/SideBySide")->Apply(Sizes);

}  // namespace
}  // namespace klonkaro

BENCHMARK_MAIN();
