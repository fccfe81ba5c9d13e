#pragma once
// The managers that live for the whole process (the mode controller, adverts, analytics...) sit on
// root objects of the Game scene, so every reload brings a new copy. Each registers through this
// at creation: the first copy takes its registry slot and is kept across reloads; a later copy
// finds the slot taken and its whole object goes at once, deactivated before the rest of its
// components and children wake, so none of them runs or registers anything.

#include "platform/engine/component.h"
#include "platform/engine/world.h"

namespace klonkaro {

// True when `manager` is now the registered one; false for a copy that removed itself.
template <class T>
bool RegisterSurvivingManager(Ref<T>& slot, T& manager) {
  if (slot && slot.get() != &manager) {
    GameObject& copy = manager.gameObject();
    copy.SetActive(false);  // first: a destroyed object no longer changes its activation
    manager.world().Destroy(copy);
    return false;
  }
  slot = &manager;
  manager.world().DontDestroyOnLoad(manager.gameObject());
  return true;
}

}  // namespace klonkaro
