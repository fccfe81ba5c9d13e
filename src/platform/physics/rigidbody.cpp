#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/mathf_portable.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/physics/bullet_math.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(Rigidbody);

namespace {

int nextBodyId = 0;

bool Refuse(const Rigidbody& body, const std::string& what) {
  Log::Error("Rigidbody " + body.gameObject().path() + ": non-finite " + what + " refused");
  return true;
}

btVector3 Free(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
               RigidbodyConstraints z) {
  auto axis = [c](RigidbodyConstraints f) { return HasAll(c, f) ? btScalar(0) : btScalar(1); };
  return {axis(x), axis(y), axis(z)};
}

}  // namespace

Rigidbody::Rigidbody()
    : empty_(std::make_unique<btEmptyShape>()),
      body_(BulletPool::MakeBody(mass_, empty_.get())),
      id_(nextBodyId++) {
  // World gravity is applied per body (useGravity); gyroscopic terms would leak into frozen axes.
  body_->setFlags(BT_DISABLE_WORLD_GRAVITY);
  body_->setUserPointer(&handle_);
  body_->setUserIndex2(id_);
  handle_.body = this;
}

Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("mass", mass_);
  v.Field("drag", drag_);
  v.Field("angularDrag", angularDrag_);
  v.Field("useGravity", useGravity_);
  v.Field("isKinematic", isKinematic_);
  v.Field("constraints", constraints_);
}

void Rigidbody::OnEnable() {
  world_ = &world().Service<PhysicsWorld>();
  world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Error("Rigidbody mass must be finite and above 0, got " + std::to_string(mass));
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody::SetDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) return void(Refuse(*this, "drag"));
  drag_ = drag;
  dampingStep_ = 0;
  if (world_) world_->dampingDirty_ = true;
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) return void(Refuse(*this, "angular drag"));
  angularDrag_ = drag;
  dampingStep_ = 0;
  if (world_) world_->dampingDirty_ = true;
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  ApplyGravity();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  if (world_) world_->Reinsert(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  ApplyFactors();
}

Vector3 Rigidbody::velocity() const {
  if (posedOnly()) {
    const BodySlot* s = slot();
    return s && s->stepLength > 0 ? (s->current.position - s->previous.position) / s->stepLength
                                  : Vector3::zero();
  }
  return FromBullet(body_->getLinearVelocity());
}

Vector3 Rigidbody::angularVelocity() const {
  if (posedOnly()) {
    const BodySlot* s = slot();
    if (!s || !(s->stepLength > 0)) return Vector3::zero();
    btVector3 linear, angular;
    const btTransform from(ToBullet(s->previous.rotation), ToBullet(s->previous.position));
    const btTransform to(ToBullet(s->current.rotation), ToBullet(s->current.position));
    btTransformUtil::calculateVelocity(from, to, s->stepLength, linear, angular);
    return FromBullet(angular);
  }
  return FromBullet(body_->getAngularVelocity());
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (!v.isFinite()) return void(Refuse(*this, "velocity"));
  if (isKinematic_) return;
  body_->setLinearVelocity(ToBullet(v) * body_->getLinearFactor());
  Wake();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!w.isFinite()) return void(Refuse(*this, "angular velocity"));
  if (isKinematic_) return;
  body_->setAngularVelocity(ToBullet(w) * body_->getAngularFactor());
  Wake();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!force.isFinite()) return void(Refuse(*this, "force"));
  if (isKinematic_) return;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  Wake();
}

Vector3 Rigidbody::bulletPosition() const {
  return FromBullet(body_->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::bulletRotation() const {
  return FromBullet(body_->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(Vector3 p) {
  if (!p.isFinite()) return void(Refuse(*this, "position"));
  transform().SetPosition(p);
}

void Rigidbody::SetRotation(Quaternion q) {
  if (!q.isFinite()) return void(Refuse(*this, "rotation"));
  transform().SetRotation(q);
}

Pose Rigidbody::InterpolatedPose(float alpha) const {
  const BodySlot* s = slot();
  if (!s) return {transform().position(), transform().rotation()};
  return {Vector3::Lerp(s->previous.position, s->current.position, alpha),
          Quaternion::Lerp(s->previous.rotation, s->current.rotation, alpha)};
}

void Rigidbody::ApplyMass() {
  if (isKinematic_) {
    body_->setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (handle_.shapeless) {
      inertia.setValue(0.1f * mass_, 0.1f * mass_, 0.1f * mass_);  // a solid ball of radius 0.5
    } else {
      body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    }
    body_->setMassProps(mass_, inertia);
  }
  body_->updateInertiaTensor();
  ApplyFactors();  // setMassProps resets the per-axis inverse mass
}

void Rigidbody::ApplyDamping(float dt) {
  // Bullet damps by (1 - d)^dt per step; pick d so that equals 1 / (1 + dt * drag).
  auto bullet = [dt](float drag) { return 1.0f - mathf::Pow(1.0f / (1.0f + dt * drag), 1.0f / dt); };
  body_->setDamping(bullet(drag_), bullet(angularDrag_));
  dampingStep_ = dt;
}

void Rigidbody::ApplyFactors() {
  using C = RigidbodyConstraints;
  body_->setLinearFactor(Free(constraints_, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
  body_->setAngularFactor(Free(constraints_, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
  body_->activate(true);
}

void Rigidbody::ApplyGravity() {
  const Vector3 g = world_ ? world_->gravity() : Vector3{0, -9.81f, 0};
  body_->setGravity(useGravity_ && !isKinematic_ ? ToBullet(g) : btVector3(0, 0, 0));
  body_->activate(true);
}

void Rigidbody::Wake() {
  // Scripts push bodies every step: an awake body only needs its sleep timer restarted.
  if (body_->getActivationState() == ACTIVE_TAG) {
    body_->setDeactivationTime(0);
  } else {
    body_->activate(true);
  }
}

void Rigidbody::SetBulletPose(const Pose& pose) {
  btTransform t(ToBullet(pose.rotation), ToBullet(pose.position));
  body_->setWorldTransform(t);
  if (!isKinematic_) {
    // A teleport: no sweep from the old pose.
    body_->setInterpolationWorldTransform(t);
    body_->activate(true);
  }
}

}  // namespace klonkaro
