#include "platform/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include <string>

#include "platform/core/log.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"

namespace klonkaro {

namespace {
uint32_t nextColliderId = 1;
}

Collider::Collider() : id_(nextColliderId++) {
  handle_.collider = this;
}

Collider::~Collider() {
  if (!world_) return;
  world_->RemoveCollider(*this);
  if (ignoreCount_ > 0) world_->DropIgnores(*this);
}

void Collider::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("isTrigger", isTrigger_);
  v.Field("center", center_);
  v.Field("layer", layer_);
}

void Collider::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
  if (!center.isFinite()) {
    Log::Error("Collider " + gameObject().path() + ": non-finite center refused");
    return;
  }
  center_ = center;
  ShapeChanged();
}

void Collider::SetLayer(int layer) {
  if (!PhysicsLayers::Valid(layer)) {
    Log::Error("Collider " + gameObject().path() + ": layer out of range: " + std::to_string(layer));
    return;
  }
  layer_ = layer;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  shape_.reset();
  if (world_) world_->Refresh(*this);
}

void Collider::OnEnable() {
  world_ = &world().Service<PhysicsWorld>();
  world_->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::Rebuild() {
  Vector3 scale = transform().lossyScale();
  if (shape_ && scale == builtScale_) return;
  shape_ = BuildShape(scale);
  builtScale_ = scale;
}

}  // namespace klonkaro
