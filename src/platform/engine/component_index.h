#pragma once
// The live components by their class (see ComponentTypes), so finding every component of a type
// costs what it finds plus a look-up per class, not a walk over every object.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/component_types.h"

namespace klonkaro {

class Component;

class ComponentIndex {
 public:
  void Add(Component& component);
  void Remove(Component& component);

  // Every indexed component that is a T (on active objects unless includeInactive), in the order
  // of their objects in the world's registry and then of the components on each object.
  template <class T>
  std::vector<T*> All(bool includeInactive) const;
  // The first of those.
  template <class T>
  T* First(bool includeInactive) const;

 private:
  static bool Visible(const Component& c, bool includeInactive);
  // The order FindObjectsOfType keeps: the object's place in the registry, then the component's.
  static bool Before(const Component& a, const Component& b);
  // The non-empty classes that are a T.
  template <class T, class Visit>
  void ForEachClassOf(Visit visit) const {
    for (std::size_t id = 0; id < byClass_.size(); ++id) {
      const std::vector<Component*>& members = byClass_[id];
      if (!members.empty() && ComponentTypes::Is<T>(*members.front(), static_cast<int>(id))) visit(members);
    }
  }

  std::vector<std::vector<Component*>> byClass_;  // by class number
  std::uint64_t nextOrder_ = 0;
};

template <class T>
std::vector<T*> ComponentIndex::All(bool includeInactive) const {
  std::vector<Component*> found;
  ForEachClassOf<T>([&](const std::vector<Component*>& members) {
    for (Component* c : members)
      if (Visible(*c, includeInactive)) found.push_back(c);
  });
  std::sort(found.begin(), found.end(),
            [](const Component* a, const Component* b) { return Before(*a, *b); });
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(ComponentTypes::As<T>(c));
  return out;
}

template <class T>
T* ComponentIndex::First(bool includeInactive) const {
  Component* first = nullptr;
  ForEachClassOf<T>([&](const std::vector<Component*>& members) {
    for (Component* c : members)
      if (Visible(*c, includeInactive) && (!first || Before(*c, *first))) first = c;
  });
  return first ? ComponentTypes::As<T>(first) : nullptr;
}

}  // namespace klonkaro
