#pragma once
// A behaviour attached to a GameObject. The engine calls the hooks below; their order:
//
// - Awake: once, when the object is first active in the hierarchy (even if the component is
//   disabled). Components of one object get Awake then OnEnable one after the other, objects of a
//   hierarchy parent first.
// - OnEnable / OnDisable: each time the component becomes / stops being active-and-enabled
//   (object activated or deactivated, `SetEnabled`, destruction). OnDisable precedes OnDestroy.
// - Start: once, before the first Update or FixedUpdate of the component, in the frame's start
//   pass; a component created during Update starts in the next frame.
// - FixedUpdate: each fixed step; Update and LateUpdate: each frame; only while active and enabled.
// - OnDestroy: once, when the deferred destruction happens at the end of the frame, only for
//   components that had Awake.
// - Collision, trigger and pointer callbacks come from the physics and UI layers.
//
// Routines started by a component stop when its object leaves the active hierarchy or the
// component is destroyed, so a routine never resumes into a dead object. Destruction is deferred to
// the end of the frame; Ref<T> reads as none after it.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace klonkaro {

class GameObject;
class Transform;
class World;
class Visitor;
class Collision;
class Collider;
struct PointerEventData;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return *transform_; }
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return activeAndEnabled_; }

  // Name this component's type was registered under (empty for unregistered test types).
  std::string_view typeName() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Runs the routine at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Fields that content sets and that instantiation copies. Call the base first.
  virtual void Reflect(Visitor&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { hooks_ &= ~kFixedUpdateHook; }
  virtual void Update() { hooks_ &= ~kUpdateHook; }
  virtual void LateUpdate() { hooks_ &= ~kLateUpdateHook; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}

 private:
  friend class GameObject;
  friend class World;
  friend class ComponentIndex;

  // A per-frame hook that is not overridden clears its bit on its first call, and the world
  // then stops calling it.
  static constexpr unsigned kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4;

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // its object's, kept here to save a hop on every read
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool activeAndEnabled_ = false;
  bool destroyPending_ = false;
  unsigned hooks_ = kUpdateHook | kFixedUpdateHook | kLateUpdateHook;
  int listIndex_[3] = {-1, -1, -1};
  int startIndex_ = -1;
  int typeId_ = -1;  // its class's number (ComponentTypes), given when it joins an object
  // Where the world's ComponentIndex keeps it (live objects only), and when it came in.
  int indexSlot_ = -1;
  std::uint64_t indexOrder_ = 0;
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace klonkaro

#include "platform/engine/game_object.h"

namespace klonkaro {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
}  // namespace klonkaro
