#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy. Every
// object has exactly one, its first component. World values are cached and recomputed lazily when
// an ancestor changes. Scale composes per axis (no skew), as the content needs.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"
#include "platform/engine/component.h"

namespace klonkaro {

class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const {
    UpdateWorld();
    return worldPosition_;
  }
  Quaternion rotation() const {
    UpdateWorld();
    return worldRotation_;
  }
  Vector3 lossyScale() const {
    UpdateWorld();
    return worldScale_;
  }
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  Vector3 TransformVector(Vector3 local) const { return rotation() * Vector3::Scale(lossyScale(), local); }
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  // Turns +z toward the point; nothing happens when the point is where we are.
  void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());

  Transform* parent() const { return parent_; }
  // With worldPositionStays the world pose is kept; otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  // Null for an index out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform& ancestor) const;
  // A descendant by a "/"-separated path of names (a "[k]" suffix picks the k-th of that name).
  Transform* Find(std::string_view path) const;

  // "Name" or "Name[k]" split into the name and which of the equally named siblings (0 first);
  // a negative k comes back as -1, which names nothing.
  static std::pair<std::string_view, int> ParsePathSegment(std::string_view segment);

  // Bumped whenever this transform's world pose may have changed (own or an ancestor's change).
  // Reading it brings the world pose up to date, so every later change bumps it again.
  uint32_t version() const {
    UpdateWorld();
    return version_;
  }

  void Reflect(Visitor& v) override;

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  // Physics and game code read world values many times a step: the clean case stays inline.
  void UpdateWorld() const {
    if (dirty_) RecomputeWorld();
  }
  void RecomputeWorld() const;
  void DetachFromParent();

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint32_t version_ = 0;

  mutable bool dirty_ = true;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_ = Vector3::one();
};

}  // namespace klonkaro
