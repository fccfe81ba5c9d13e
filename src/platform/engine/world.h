#pragma once
// The live scene, its frame loop, time, routines, services and scene loading. One world exists at
// a time (World::current()). Frame order of Tick (see world_service.h for the services' hooks):
//
//   services' BeginFrame
//   fixed steps while the game-time accumulator allows (at most maxFixedStepsPerFrame; a backlog
//     beyond that is dropped): pending Starts, FixedUpdate, services' FixedStep (physics, contacts)
//   pending Starts, Update, routines, services' AfterRoutines (value animations), LateUpdate
//   services' Draw
//   end of frame: EndOfFrame routines, deferred destroys, a requested scene load (destroys every
//     root not kept with DontDestroyOnLoad, then instantiates the scene template), services' EndFrame
//
// Objects created during a pass take part from the next pass that reaches them; Start always
// comes before a component's first Update or FixedUpdate.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"
#include "platform/engine/component.h"
#include "platform/engine/component_index.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/time.h"
#include "platform/engine/world_service.h"

namespace klonkaro {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();
  static bool exists();

  // Live objects, active, at the root or under parent.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Parsed content: never active, only copied by Instantiate.
  GameObject& CreateTemplateObject(std::string name, Transform* parent = nullptr);

  // Deep copy of a live object or a template, with references inside the copy remapped to the
  // copy and references outside kept. The copy is live: Awake/OnEnable run before this returns.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);

  // The copy behind Instantiate; asTemplate makes a template copy (nested templates in content).
  GameObject& Clone(const GameObject& original, Transform* parent, bool asTemplate);
  // Several originals copied together, so references between them point at the copies
  // (a scene's roots).
  std::vector<GameObject*> CloneAll(const std::vector<const GameObject*>& originals, Transform* parent,
                                    bool asTemplate);

  // Deferred to the end of the frame. Destroying a Transform destroys its object.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  // Changes whenever a live component of class T (a final class) comes or goes or a live object
  // changes parent, so a cache of which T sit under which object holds while it reads the same.
  // Activation leaves it alone: such a cache checks activeInHierarchy as it is read.
  template <class T>
  std::uint64_t HierarchyVersion() const {
    return index_.Changes<T>() + reparents_;
  }
  // By path from the scene root: names separated by "/", "[k]" picks the k-th of that name.
  GameObject* Find(std::string_view path) const;
  std::vector<GameObject*> roots() const;

  // One frame with the given real time elapsed since the previous one.
  void Tick(double realDeltaSeconds);
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  // How far game time is past the last fixed step, 0..1.
  float interpolationAlpha() const;

  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;

  // Loads (or reloads) a scene by name at the end of this frame. The loader instantiates it.
  using SceneLoader = std::function<void(World&, const std::string& name)>;
  void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
  void LoadScene(std::string name) { pendingScene_ = std::move(name); }
  // Immediately, outside the frame loop (start-up, tests).
  void LoadSceneNow(const std::string& name);
  // Once set (the program sets its start scene once that has loaded), a scene that fails to load
  // with bad content is logged in one line and this one loaded instead, so play goes on from the
  // title rather than from a half-built scene. Unset, the ContentError goes to the caller.
  void SetFallbackScene(std::string name) { fallbackScene_ = std::move(name); }
  const std::string& sceneName() const { return sceneName_; }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }

  // Runs the end-of-frame work (destroys) without a whole frame; for tests and tools.
  void FlushDestroyed();

  // Routine bookkeeping, used by Component and the awaitables.
  void StartRoutineState(const std::shared_ptr<RoutineState>& state);
  void StopRoutineState(RoutineState& state);
  size_t routineCount() const { return routines_.size(); }
  size_t objectCount() const { return objects_.size() - deadObjects_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  enum HookList { kUpdate, kFixedUpdate, kLateUpdate };

  GameObject& NewObject(std::string name, Transform* parent, bool isTemplate);
  void Activate(GameObject& go);
  void Deactivate(GameObject& go);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  void RunHook(HookList list);
  void RunPendingStarts();
  void RunRoutines(bool endOfFrame);
  void ResumeRoutine(RoutineState& s);
  void ProcessDestroys();
  void DestroyNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void Unregister(GameObject& go);
  void ParentChanged(GameObject& go, bool wasActive);
  void CompactRegistry();
  void DoSceneLoad(const std::string& name);

  static World* current_;

  TimeState time_;
  // Every live object in creation order (null where destroyed, compacted at the end of the frame)
  // and every template object; the world owns and deletes both.
  std::vector<GameObject*> objects_;
  size_t deadObjects_ = 0;
  std::vector<GameObject*> templates_;
  ComponentIndex index_;  // the live objects' components
  std::uint64_t reparents_ = 0;
  std::vector<Component*> lists_[3];
  bool listDirty_[3] = {false, false, false};
  int iterating_[3] = {0, 0, 0};
  std::vector<Component*> pendingStart_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> destroyComponentQueue_;
  std::vector<std::unique_ptr<WorldService>> services_;
  std::unordered_map<std::type_index, WorldService*> serviceIndex_;
  SceneLoader sceneLoader_;
  std::string pendingScene_;
  std::string sceneName_;
  std::string fallbackScene_;
  bool tearingDown_ = false;
};

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  return index_.All<T>(includeInactive);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  return index_.First<T>(includeInactive);
}

template <class T>
T& World::Service() {
  static_assert(std::is_base_of_v<WorldService, T>);
  auto it = serviceIndex_.find(typeid(T));
  if (it != serviceIndex_.end()) return static_cast<T&>(*it->second);
  std::unique_ptr<T> s;
  if constexpr (std::is_constructible_v<T, World&>) {
    s = std::make_unique<T>(*this);
  } else {
    s = std::make_unique<T>();
  }
  T& ref = *s;
  serviceIndex_[typeid(T)] = s.get();
  services_.push_back(std::move(s));
  return ref;
}

template <class T>
T* World::FindService() const {
  auto it = serviceIndex_.find(typeid(T));
  return it == serviceIndex_.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace klonkaro
