#pragma once
// The live components by their class (see ComponentTypes), so finding every component of a type
// costs what it finds plus a look-up per class, not a walk over every object. Each class keeps its
// components in the order finds return; a class that came out of order (a component added to an
// older object, or one taken out) is put back in order by its next find, once.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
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

  // Changes whenever a component of class T (a final class, so no subclass hides behind it) is
  // added or removed.
  template <class T>
  std::uint64_t Changes() const {
    static_assert(std::is_final_v<T>);
    static const std::size_t id = static_cast<std::size_t>(ComponentTypes::IdOf(typeid(T)));
    return id < byClass_.size() ? byClass_[id].changes : 0;
  }

 private:
  struct Members {
    std::vector<Component*> list;
    bool ordered = true;
    std::uint64_t changes = 0;
  };

  static bool Visible(const Component& c, bool includeInactive);
  // The order FindObjectsOfType keeps: the object's place in the registry, then the component's.
  static bool Before(const Component& a, const Component& b);
  // Sorts a class that came out of order; its members' slots follow.
  static void Order(Members& members);
  // The non-empty classes that are a T, each in order.
  template <class T, class Visit>
  void ForEachClassOf(Visit visit) const {
    for (std::size_t id = 0; id < byClass_.size(); ++id) {
      Members& members = byClass_[id];
      if (members.list.empty() || !ComponentTypes::Is<T>(*members.list.front(), static_cast<int>(id)))
        continue;
      if (!members.ordered) Order(members);
      visit(members.list);
    }
  }

  mutable std::vector<Members> byClass_;  // by class number; finds put a class back in order
  std::uint64_t nextOrder_ = 0;
};

template <class T>
std::vector<T*> ComponentIndex::All(bool includeInactive) const {
  std::vector<Component*> found;
  std::size_t classes = 0;
  ForEachClassOf<T>([&](const std::vector<Component*>& members) {
    const auto middle = static_cast<std::ptrdiff_t>(found.size());
    for (Component* c : members)
      if (Visible(*c, includeInactive)) found.push_back(c);
    // Several classes (T a base): each is in order, so merging keeps the whole in order.
    if (classes++ > 0)
      std::inplace_merge(found.begin(), found.begin() + middle, found.end(),
                         [](const Component* a, const Component* b) { return Before(*a, *b); });
  });
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(ComponentTypes::As<T>(c));
  return out;
}

template <class T>
T* ComponentIndex::First(bool includeInactive) const {
  Component* first = nullptr;
  ForEachClassOf<T>([&](const std::vector<Component*>& members) {
    for (Component* c : members) {
      if (!Visible(*c, includeInactive)) continue;
      if (!first || Before(*c, *first)) first = c;
      break;  // the rest of this class comes later
    }
  });
  return first ? ComponentTypes::As<T>(first) : nullptr;
}

}  // namespace klonkaro
