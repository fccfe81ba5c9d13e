/*
 * Keeps local position, rotation and scale, and caches the world values derived from them. Local
 * setters mark the subtree dirty; a later recomputation brings the parent up to date first, then
 * clears the flag. World setters convert their input into the parent's space. Parent pointers and
 * child lists change together, and child order decides both sibling indices and which of several
 * same-named children a path picks.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(Transform);

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.normalized();
  MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::MarkDirty() {
  // Invariant: a dirty transform has only dirty descendants, so the walk can stop at one.
  ++version_;
  // The version has already risen, so a repeated change still counts when the walk is skipped.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

// Scale applies first, then rotation, then offset: under an unrotated parent at x 10 with scale 2,
// local x 1 lands at 12.
void Transform::RecomputeWorld() const {
  if (parent_) {
    parent_->UpdateWorld();
    worldPosition_ = parent_->worldPosition_ +
                     parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

// An axis with zero scale has no inverse, so it yields 0 instead of infinity or NaN: 6 over 2
// gives 3, 6 over 0 gives 0.
static Vector3 SafeDivide(Vector3 v, Vector3 s) {
  auto d = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

// The world setters keep the world values they were given, so the next read walks no parents.
void Transform::SetPosition(Vector3 p) {
  UpdateWorld();  // rotation and scale stay as they are
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  // UpdateWorld left this transform clean, so the walk gets past it to the children. The flag can
  // be cleared afterwards because all three world values are current.
  MarkDirty();
  worldPosition_ = p;
  dirty_ = false;
}
void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  // Physics writes every body back each step through here: one walk, no renormalising of a
  // rotation that arrives unit length.
  if (parent_) {
    parent_->UpdateWorld();
    if (parent_->worldRotation_ == Quaternion::identity() && parent_->worldScale_ == Vector3::one()) {
      // A parent that only offsets (a fighter's root, a group) needs no rotation or division.
      localPosition_ = p - parent_->worldPosition_;
      localRotation_ = q;
    } else {
      const Quaternion toLocal = Quaternion::Inverse(parent_->worldRotation_);
      localPosition_ = SafeDivide(toLocal * (p - parent_->worldPosition_), parent_->worldScale_);
      localRotation_ = toLocal * q;
    }
  } else {
    localPosition_ = p;
    localRotation_ = q;
  }
  MarkDirty();
  worldPosition_ = p;
  worldRotation_ = q;
  // This transform was not updated first, so its cached scale may be stale and is rebuilt here
  // before the flag is cleared.
  worldScale_ = parent_ ? Vector3::Scale(parent_->worldScale_, localScale_) : localScale_;
  dirty_ = false;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  UpdateWorld();
  return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  UpdateWorld();
  if (worldRotation_ == Quaternion::identity() && worldScale_ == Vector3::one())
    return world - worldPosition_;
  return SafeDivide(Quaternion::Inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
  Vector3 dir = worldPoint - position();
  // A direction that normalises to zero gives no facing, so the rotation is kept.
  if (dir.normalized() == Vector3::zero()) return;
  SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  // Relies on the parent's list holding this transform, since erasing end() is undefined.
  sib.erase(std::find(sib.begin(), sib.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  GameObject& go = gameObject();
  if (parent && parent->gameObject().isTemplate() != go.isTemplate()) return;
  // World values and the active state must be read before relinking; afterwards they would reflect
  // the new parent.
  Vector3 p = position();
  Quaternion r = rotation();
  Vector3 s = lossyScale();
  bool wasActive = go.activeInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  if (worldPositionStays) {
    if (parent) {
      localPosition_ = parent->InverseTransformPoint(p);
      localRotation_ = (Quaternion::Inverse(parent->rotation()) * r).normalized();
      localScale_ = SafeDivide(s, parent->lossyScale());
    } else {
      localPosition_ = p;
      localRotation_ = r;
      localScale_ = s;
    }
  }
  dirty_ = false;  // force the walk so every descendant is marked
  MarkDirty();
  // Comes last, so the world is told once the new link and local values are in place.
  go.world().ParentChanged(go, wasActive);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C, and an index
// of 9 clamps to 2, the end.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// Splits "Arm[2]" into "Arm" and the zero-based 2; without a suffix the index is 0. Brackets that
// don't hold a whole int, as in "Arm[x]" or "Arm[]", stay part of the name. A negative index
// becomes -1, which Find rejects.
std::pair<std::string_view, int> Transform::ParsePathSegment(std::string_view seg) {
  int k = 0;
  if (!seg.empty() && seg.back() == ']') {
    auto open = seg.rfind('[');
    if (open != std::string_view::npos) {
      auto digits = seg.substr(open + 1, seg.size() - open - 2);
      int value = 0;
      auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (ec == std::errc() && ptr == digits.data() + digits.size()) {
        k = value < 0 ? -1 : value;
        seg = seg.substr(0, open);
      }
    }
  }
  return {seg, k};
}

// Matches direct children one segment at a time. An empty path returns this transform, and empty
// segments are skipped, so "/A//B" works like "A/B".
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    auto slash = path.find('/');
    auto seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (seg.empty()) continue;
    auto [name, k] = ParsePathSegment(seg);
    if (k < 0) return nullptr;
    const Transform* next = nullptr;
    for (Transform* c : t->children_) {
      // The count drops only on a name match, so "Arm[1]" passes over the first Arm and takes the
      // second.
      if (c->gameObject().name() == name && k-- == 0) {
        next = c;
        break;
      }
    }
    t = next;
  }
  return const_cast<Transform*>(t);
}

// Visits local copies, then sends only changed values through the setters, which normalise the
// rotation and mark the subtree dirty. Rotation is offered in two forms; if the visitor changes
// the quaternion, the Euler angles are ignored.
void Transform::Reflect(Visitor& v) {
  Vector3 p = localPosition_, s = localScale_;
  Vector3 e = localRotation_.eulerAngles();
  Quaternion q = localRotation_;
  v.Field("localPosition", p);
  v.Field("localRotation", q);
  v.Field("localEulerAngles", e);
  v.Field("localScale", s);
  if (p != localPosition_) SetLocalPosition(p);
  if (s != localScale_) SetLocalScale(s);
  if (!(q == localRotation_)) {
    SetLocalRotation(q);
  } else if (!(e == localRotation_.eulerAngles())) {
    SetLocalEulerAngles(e);
  }
}

}  // namespace klonkaro
