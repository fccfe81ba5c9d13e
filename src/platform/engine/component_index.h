#pragma once
// The live components by their dynamic type, so finding every component of a type costs what it
// finds, with one dynamic_cast per component type ever seen rather than one per component.

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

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
  using Test = bool (*)(const Component&);
  struct Bucket {
    std::vector<Component*> members;
  };
  struct Query {
    std::vector<int> passing;    // buckets of types that are the asked type
    std::vector<int> undecided;  // buckets that were empty when asked: nothing to test then
    size_t bucketsSeen = 0;
  };

  const std::vector<int>& BucketsOf(std::type_index asked, Test is) const;
  static bool Visible(const Component& c, bool includeInactive);
  // The order FindObjectsOfType keeps: the object's place in the registry, then the component's.
  static bool Before(const Component& a, const Component& b);
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }

  std::vector<Bucket> buckets_;
  std::unordered_map<std::type_index, int> bucketOfType_;
  mutable std::unordered_map<std::type_index, Query> queries_;
  std::uint64_t nextOrder_ = 0;
};

template <class T>
std::vector<T*> ComponentIndex::All(bool includeInactive) const {
  std::vector<Component*> found;
  for (int b : BucketsOf(typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }))
    for (Component* c : buckets_[b].members)
      if (Visible(*c, includeInactive)) found.push_back(c);
  std::sort(found.begin(), found.end(),
            [](const Component* a, const Component* b) { return Before(*a, *b); });
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(As<T>(c));
  return out;
}

template <class T>
T* ComponentIndex::First(bool includeInactive) const {
  Component* first = nullptr;
  for (int b : BucketsOf(typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }))
    for (Component* c : buckets_[b].members)
      if (Visible(*c, includeInactive) && (!first || Before(*c, *first))) first = c;
  return first ? As<T>(first) : nullptr;
}

}  // namespace klonkaro
