/*
 * Creates and deletes the game objects, wakes and enables their components, and drives hooks,
 * services and routines in the fixed order of Tick. Components are reached through flat hook lists
 * and a queue of pending starts, and objects through a registry; whatever sits in one of these
 * keeps its own slot number, so leaving means nulling that slot, and the holes are closed later.
 * That lets hooks create, disable or destroy things while a pass is walking the same list. Destroy
 * only queues: the deleting happens in ProcessDestroys, which Tick, FlushDestroyed and scene
 * loading share.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/reflect_context.h"

namespace klonkaro {

World* World::current_ = nullptr;

World::World() {
  assert(!current_ && "one world at a time");
  current_ = this;
}

World::~World() {
  tearingDown_ = true;
  // Everything is deactivated before anything is deleted, so OnDisable hooks still find the other
  // objects alive.
  for (GameObject* go : roots()) {
    if (go->activeInHierarchy()) Deactivate(*go);
  }
  for (GameObject* go : roots()) DestroyNow(*go);
  // Only template roots are deleted here; DestroyNow takes their children along and nulls the
  // children's slots, which the null test then skips.
  for (GameObject* t : templates_)
    if (t && !t->parent()) DestroyNow(*t);
  // Services outlive the objects, whose last hooks may still use them, and go newest first.
  // current_ is cleared last for the same reason.
  routines_.clear();
  while (!services_.empty()) services_.pop_back();
  current_ = nullptr;
}

World& World::current() {
  assert(current_ && "no world");
  return *current_;
}
bool World::exists() {
  return current_ != nullptr;
}

// Links the parent directly rather than through SetParent, so ParentChanged does not run;
// activating the new object is left to the caller.
GameObject& World::NewObject(std::string name, Transform* parent, bool isTemplate) {
  auto* go = new GameObject(*this, std::move(name), isTemplate);
  auto& registry = isTemplate ? templates_ : objects_;
  go->registryIndex_ = static_cast<int>(registry.size());
  registry.push_back(go);
  // Templates stay out of the index, so the FindObjectsOfType searches do not see them.
  if (!isTemplate) index_.Add(*go->transform_);
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
  }
  return *go;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  // Live and template hierarchies do not mix: a parent of the other kind is dropped and the object
  // becomes a root.
  if (parent && parent->gameObject().isTemplate()) parent = nullptr;
  GameObject& go = NewObject(std::move(name), parent, false);
  GameObject* p = go.parent();
  // Under an inactive parent the object stays asleep, Awake included, until Activate reaches it
  // through that parent.
  if (!p || p->activeInHierarchy()) Activate(go);
  return go;
}

GameObject& World::CreateTemplateObject(std::string name, Transform* parent) {
  if (parent && !parent->gameObject().isTemplate()) parent = nullptr;
  return NewObject(std::move(name), parent, true);
}

void World::DontDestroyOnLoad(GameObject& object) {
  // The flag goes on the root because DoSceneLoad looks at roots only; keeping a child therefore
  // keeps its whole tree.
  GameObject* root = &object.transform().root().gameObject();
  root->surviveReload_ = true;
}

// ---- activation ------------------------------------------------------------------------------

void World::Activate(GameObject& go) {
  // The parent's state is not tested here, so callers must have checked that it is active.
  if (go.isTemplate_ || go.destroyPending_ || !go.activeSelf_ || go.activeInHierarchy_) return;
  // Set before the hooks run, so a nested Activate returns at once and a nested Deactivate can end
  // the loops below.
  go.activeInHierarchy_ = true;
  // Hooks may add components or deactivate the object again: index, and re-check each time.
  for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
    Component& c = *go.components_[i];
    if (c.destroyPending_) continue;
    if (!c.awake_) {
      c.awake_ = true;
      c.Awake();
    }
    // Tested again because Awake may have deactivated the object.
    if (c.enabled_ && go.activeInHierarchy_) EnableComponent(c);
  }
  for (int i = 0; i < go.childCount() && go.activeInHierarchy_; ++i) {
    GameObject* child = go.child(i);
    if (child->activeSelf_) Activate(*child);
  }
}

// Works from the object down to its children; branches that are already inactive return at once.
// Routines are stopped for disabled components too.
void World::Deactivate(GameObject& go) {
  if (!go.activeInHierarchy_) return;
  go.activeInHierarchy_ = false;
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (c.activeAndEnabled_) DisableComponent(c);
    c.StopAllRoutines();
  }
  for (int i = 0; i < go.childCount(); ++i) Deactivate(*go.child(i));
}

// wasActive is the state before the move. An active object moved under an inactive parent gives
// nowActive false and is deactivated; if both states agree, no hooks run.
void World::ParentChanged(GameObject& go, bool wasActive) {
  if (go.isTemplate_) return;
  ++reparents_;
  GameObject* p = go.parent();
  bool nowActive = go.activeSelf_ && (!p || p->activeInHierarchy_);
  if (nowActive && !wasActive) Activate(go);
  if (!nowActive && wasActive) Deactivate(go);
}

void World::EnableComponent(Component& c) {
  if (c.activeAndEnabled_) return;
  c.activeAndEnabled_ = true;
  // Lists and start queue are filled before OnEnable, so a component that disables itself in that
  // hook is taken out of them again properly.
  AddToLists(c);
  if (!c.started_ && c.startIndex_ < 0) {
    c.startIndex_ = static_cast<int>(pendingStart_.size());
    pendingStart_.push_back(&c);
  }
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  if (!c.activeAndEnabled_) return;
  c.activeAndEnabled_ = false;
  RemoveFromLists(c);
  if (c.startIndex_ >= 0) {
    // Disabled before its Start ran: started_ stays false, so the next EnableComponent queues it
    // again.
    pendingStart_[c.startIndex_] = nullptr;
    c.startIndex_ = -1;
  }
  c.OnDisable();
}

void World::AddToLists(Component& c) {
  static constexpr unsigned bits[3] = {Component::kUpdateHook, Component::kFixedUpdateHook,
                                       Component::kLateUpdateHook};
  for (int l = 0; l < 3; ++l) {
    // An index of -1 means not listed; the test prevents a second entry.
    if (!(c.hooks_ & bits[l]) || c.listIndex_[l] >= 0) continue;
    c.listIndex_[l] = static_cast<int>(lists_[l].size());
    lists_[l].push_back(&c);
  }
}

void World::RemoveFromLists(Component& c) {
  for (int l = 0; l < 3; ++l) {
    if (c.listIndex_[l] < 0) continue;
    // Nulled rather than erased, so the indices of the others and a pass in progress stay valid.
    // RunHook closes the hole later.
    lists_[l][c.listIndex_[l]] = nullptr;
    c.listIndex_[l] = -1;
    listDirty_[l] = true;
  }
}

// ---- frame loop ------------------------------------------------------------------------------

void World::RunPendingStarts() {
  // Starts may enable further components; those join this pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    // Slot and index are cleared before the call, so a component that disables or re-enables
    // itself in Start neither touches the queue nor is started twice.
    pendingStart_[i] = nullptr;
    c->startIndex_ = -1;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

void World::RunHook(HookList l) {
  static constexpr unsigned bits[3] = {Component::kUpdateHook, Component::kFixedUpdateHook,
                                       Component::kLateUpdateHook};
  auto& list = lists_[l];
  ++iterating_[l];
  const size_t count = list.size();  // components enabled during the pass wait for the next one
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // A component enabled during Update may already be in the LateUpdate list without having
    // started; it is passed over until its Start has run.
    if (!c || !c->started_) continue;
    switch (l) {
      case kUpdate:
        c->Update();
        break;
      case kFixedUpdate:
        c->FixedUpdate();
        break;
      case kLateUpdate:
        c->LateUpdate();
        break;
    }
    // The slot is compared first: the hook may have disabled the component, which nulls the slot,
    // or re-enabled it, which puts it in a new one.
    if (list[i] == c && !(c->hooks_ & bits[l])) {  // not overridden: drop it from the list
      list[i] = nullptr;
      c->listIndex_[l] = -1;
      listDirty_[l] = true;
    }
  }
  --iterating_[l];
  // Only the outermost pass compacts, since moving entries would upset a pass still walking by
  // index. [A, null, B] becomes [A, B], and B's index goes from 2 to 1.
  if (iterating_[l] == 0 && listDirty_[l]) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (!list[r]) continue;
      list[r]->listIndex_[l] = static_cast<int>(w);
      list[w++] = list[r];
    }
    list.resize(w);
    listDirty_[l] = false;
  }
}

float World::interpolationAlpha() const {
  if (time_.fixedDeltaTime <= 0) return 1.0f;
  // With a step of 0.02, fixedTime 1.00 and time 1.015 this gives 0.75. The clamp also catches
  // time lying a hair before fixedTime, which the tolerance in Tick allows.
  return std::clamp(static_cast<float>((time_.time - time_.fixedTime) / time_.fixedDeltaTime), 0.0f, 1.0f);
}

void World::Tick(double realDeltaSeconds) {
  // Written as a negated comparison so that NaN fails it too; negative, NaN and infinite input all
  // count as no time elapsed.
  if (!(realDeltaSeconds >= 0) || !std::isfinite(realDeltaSeconds)) realDeltaSeconds = 0;
  auto& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
  t.unscaledTime += realDeltaSeconds;
  // The cap applies before the scale: with a maximum of 0.1 and a timeScale of 2, a frame of 0.5 s
  // advances game time by 0.2. Unscaled time is neither capped nor held.
  t.deltaTime =
      t.held ? 0.0f : std::min(static_cast<float>(realDeltaSeconds), t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  // Walked by index, with the size read each time, because a service may create another through
  // Service(), which grows the vector.
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->BeginFrame();

  int steps = 0;
  // The small tolerance keeps a step that is due right now from slipping to the next frame through
  // rounding.
  while (t.fixedDeltaTime > 0 && t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9) {
    if (steps == t.maxFixedStepsPerFrame) {
      t.fixedTime = t.time;  // too far behind: drop the backlog rather than spiral
      break;
    }
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    // Repeated before each step, so an object created in one fixed step can take part in the next.
    RunPendingStarts();
    RunHook(kFixedUpdate);
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->FixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
    ++steps;
  }

  RunPendingStarts();
  RunHook(kUpdate);
  RunRoutines(false);
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->AfterRoutines();
  RunHook(kLateUpdate);
  float alpha = interpolationAlpha();
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->Draw(alpha);

  RunRoutines(true);
  ProcessDestroys();
  if (!pendingScene_.empty()) {
    // Taken out before loading, so a LoadScene called while the new scene wakes up stays queued
    // for the next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    DoSceneLoad(name);
  }
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->EndFrame();
}

// ---- routines --------------------------------------------------------------------------------

void World::StartRoutineState(const std::shared_ptr<RoutineState>& state) {
  // Runs the routine at once up to its first suspension. Started from within RunRoutines, it lies
  // past the count taken there and is not visited again in that pass.
  routines_.push_back(state);
  ResumeRoutine(*state);
}

void World::StopRoutineState(RoutineState& s) {
  if (s.finished) return;
  s.stopRequested = true;
  // A coroutine can't be destroyed while it executes; ResumeRoutine sees stopRequested once
  // control is back.
  if (s.running) return;  // the running routine is destroyed when it next suspends
  s.root.destroy();
  s.finished = true;
}

void World::ResumeRoutine(RoutineState& s) {
  s.running = true;
  s.wait = RoutineState::Wait::Running;
  // The leaf is what gets resumed, but the root is what gets destroyed when the routine is done or
  // was stopped.
  s.leaf.resume();
  s.running = false;
  if (s.done || s.stopRequested) {
    s.root.destroy();
    s.finished = true;
  }
}

void World::RunRoutines(bool endOfFrame) {
  const uint64_t frame = time_.frameCount;
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& s = *routines_[i];
    if (s.finished) continue;
    bool ready = false;
    using W = RoutineState::Wait;
    if (endOfFrame) {
      ready = s.wait == W::EndOfFrame;
    } else if (s.frameSet < frame) {
      // A wait stamped with frame 10 is first examined in frame 11, even if its time is already
      // up. EndOfFrame waits skip this test and can resume in the same frame.
      switch (s.wait) {
        case W::NextFrame:
          ready = true;
          break;
        case W::GameTime:
          ready = time_.time >= s.until;
          break;
        case W::RealTime:
          ready = time_.unscaledTime >= s.until;
          break;
        case W::Until:
          ready = s.predicate && s.predicate();
          break;
        default:
          break;
      }
    }
    if (ready) ResumeRoutine(s);
  }
  // Finished entries are erased only here, after the loop, so stopping a routine from inside
  // another does not shift the indices.
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

// ---- destruction -----------------------------------------------------------------------------

void World::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  // Until the queue is processed the object remains active and its hooks go on running; the flag
  // keeps it from being queued twice.
  object.destroyPending_ = true;
  destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
  // An object can't be without its Transform, so the request is passed on to the whole object.
  if (auto* t = dynamic_cast<Transform*>(&component)) {
    Destroy(t->gameObject());
    return;
  }
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  destroyComponentQueue_.push_back(&component);
}

void World::FlushDestroyed() {
  ProcessDestroys();
}

void World::ProcessDestroys() {
  // Destroying may queue more (OnDestroy destroying others): loop until quiet.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    // The batch is moved out first, so hooks that call Destroy fill a fresh queue instead of
    // growing the one being walked.
    auto components = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (Component* c : components) {
      // If the object is going as well, its components are left to DestroyNow.
      if (!c->gameObject_->destroyPending_) DestroyComponentNow(*c);
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* go : objects) {
      // A child of an object destroyed in the same batch goes with its parent.
      bool ancestorPending = false;
      for (GameObject* p = go->parent(); p; p = p->parent())
        if (p->destroyPending_) ancestorPending = true;
      if (ancestorPending) continue;
      // Deactivating the whole subtree first gives every OnDisable in it before the first
      // OnDestroy.
      if (go->activeInHierarchy()) Deactivate(*go);
      DestroyNow(*go);
    }
  }
  CompactRegistry();
}

void World::DestroyComponentNow(Component& c) {
  if (c.activeAndEnabled_) DisableComponent(c);
  c.StopAllRoutines();
  // OnDestroy pairs with Awake: a component that never woke does not get it.
  if (c.awake_) c.OnDestroy();
  RemoveFromLists(c);
  index_.Remove(c);
  auto& comps = c.gameObject_->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
  if (it != comps.end()) comps.erase(it);
}

// Does not call OnDisable, so an active object must be deactivated beforehand. The object's own
// OnDestroy hooks run before those of its children.
void World::DestroyNow(GameObject& go) {
  go.destroyPending_ = true;
  for (auto& c : go.components_) {
    c->StopAllRoutines();
    if (c->awake_) c->OnDestroy();
    RemoveFromLists(*c);
    index_.Remove(*c);
    if (c->startIndex_ >= 0) {
      pendingStart_[c->startIndex_] = nullptr;
      c->startIndex_ = -1;
    }
  }
  // Each child detaches itself as it is destroyed, which is what ends this loop.
  while (go.childCount() > 0) {
    GameObject* child = go.child(go.childCount() - 1);
    DestroyNow(*child);
  }
  go.transform_->DetachFromParent();
  Unregister(go);
  delete &go;
}

void World::Unregister(GameObject& go) {
  auto& registry = go.isTemplate_ ? templates_ : objects_;
  if (go.registryIndex_ >= 0 && go.registryIndex_ < static_cast<int>(registry.size()) &&
      registry[go.registryIndex_] == &go) {
    registry[go.registryIndex_] = nullptr;
    // Only live objects are counted, because only objects_ is compacted; objectCount() subtracts
    // this number.
    if (!go.isTemplate_) ++deadObjects_;
  }
}

void World::CompactRegistry() {
  if (deadObjects_ == 0) return;
  // The dead are mostly recent (effects, bursts): objects before the first hole keep their places
  // untouched, which spares a write to every object of a big crowd.
  size_t w = static_cast<size_t>(std::find(objects_.begin(), objects_.end(), nullptr) - objects_.begin());
  // For [A, null, B, null, C] w starts at 1, B moves to 1 and C to 2, and the registry shrinks to
  // 3.
  for (size_t r = w; r < objects_.size(); ++r) {
    GameObject* go = objects_[r];
    if (!go) continue;
    go->registryIndex_ = static_cast<int>(w);
    objects_[w++] = go;
  }
  objects_.resize(w);
  deadObjects_ = 0;
}

// ---- finding ---------------------------------------------------------------------------------

std::vector<GameObject*> World::roots() const {
  // Returns a separate list, so callers can destroy objects while walking it. Inactive roots are
  // included.
  std::vector<GameObject*> out;
  for (GameObject* go : objects_)
    if (go && !go->parent()) out.push_back(go);
  return out;
}

GameObject* World::Find(std::string_view path) const {
  auto slash = path.find('/');
  auto [name, k] = Transform::ParsePathSegment(path.substr(0, slash));
  if (k < 0) return nullptr;
  for (GameObject* go : objects_) {
    // k counts down only on roots whose name matches, as the tests before it short-circuit: for
    // "Enemy[1]" the first Enemy takes k from 1 to 0 and the second is chosen.
    if (!go || go->parent() || go->name() != name || k-- != 0) continue;
    if (slash == std::string_view::npos) return go;
    Transform* t = go->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
  }
  return nullptr;
}

// ---- scenes ----------------------------------------------------------------------------------

void World::LoadSceneNow(const std::string& name) {
  // Drops an earlier LoadScene request, which would otherwise replace this scene at the end of the
  // frame.
  pendingScene_.clear();
  DoSceneLoad(name);
}

void World::DoSceneLoad(const std::string& name) {
  for (GameObject* go : roots()) {
    if (go->surviveReload_) continue;
    Destroy(*go);
  }
  ProcessDestroys();
  // Changed between the two scenes: OnDestroy hooks of the old one still read the old name, and
  // the loader already sees the new one.
  sceneName_ = name;
  if (sceneLoader_) {
    try {
      sceneLoader_(*this, name);
    } catch (const ContentError& e) {
      // Rethrowing when the fallback itself fails keeps this from recursing without end.
      if (fallbackScene_.empty() || name == fallbackScene_) throw;
      Log::Error(std::string(e.what()) + " (back to \"" + fallbackScene_ + "\")");
      // The nested call first destroys what the failed load left behind and notifies the services
      // itself, hence the return.
      DoSceneLoad(fallbackScene_);
      return;
    }
  } else {
    Log::Error("no scene loader for \"" + name + "\"");
  }
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->SceneLoaded();
}

}  // namespace klonkaro
