/*
 * Turns enabling a component and starting or stopping its routines into calls on its world. The
 * component keeps the enabled flag and a shared list of its routine states, while the world runs
 * and stops them.
 */
#include "platform/engine/component.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/world.h"

namespace klonkaro {

Component::~Component() = default;

World& Component::world() const {
  return gameObject_->world();
}

std::string_view Component::typeName() const {
  return ComponentRegistry::NameOf(*this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, or on an inactive object, only the flag changes and the world is not told.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awake_) return;
  if (enabled) {
    world().EnableComponent(*this);
  } else {
    world().DisableComponent(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Release hands over the coroutine handle, so each path below must destroy it or store it in a
  // state.
  auto h = routine.Release();
  if (!h) return {};
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending_) {
    h.destroy();  // as in the usual engines: an inactive object cannot run routines
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  state->root = h;
  state->leaf = h;
  state->owner = this;
  h.promise().state = state.get();
  // Finished states are dropped at each start, which keeps the list from growing for the
  // component's whole life.
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
  // Listed before it runs, because the routine may call StopAllRoutines before its first wait.
  routines_.push_back(state);
  world().StartRoutineState(state);
  return RoutineHandle(state);
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (auto s = handle.lock(); s && s->owner == this) world().StopRoutineState(*s);
  handle.Reset();
}

void Component::StopAllRoutines() {
  // The list is moved out first, so changes to routines_ during the stops cannot disturb the loop.
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& s : routines) world().StopRoutineState(*s);
}

}  // namespace klonkaro
