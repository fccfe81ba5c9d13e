#pragma once
// A dense number for each component class met, so asking whether a component is a T is a table
// look-up after one dynamic_cast per pair of classes, rather than a dynamic_cast on every ask.
// The game runs its objects on one thread; so do these tables.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace klonkaro {

class Component;

class ComponentTypes {
 public:
  // The number of the component's own class (typeid), given on first sight.
  static int IdOf(const Component& component);
  // The same number by the class itself.
  static int IdOf(const std::type_info& type);

  // Whether the component is a T; `id` is its class's number, or -1 when it has none yet.
  template <class T>
  static bool Is(const Component& component, int id) {
    if constexpr (std::is_base_of_v<T, Component>) {
      return true;  // Component itself, or Object
    } else {
      return IsDerived<T>(component, id);
    }
  }

  // The component as a T, once Is said it is one.
  template <class T>
  static T* As(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(component);
    else
      return dynamic_cast<T*>(component);  // an interface beside Component
  }

 private:
  template <class T>
  static bool IsDerived(const Component& component, int id) {
    static std::vector<std::int8_t> verdicts;  // by class number: -1 not asked yet
    if (id < 0) return dynamic_cast<const T*>(&component) != nullptr;
    if (static_cast<std::size_t>(id) >= verdicts.size())
      verdicts.resize(static_cast<std::size_t>(id) + 1, -1);
    std::int8_t& verdict = verdicts[static_cast<std::size_t>(id)];
    if (verdict < 0) verdict = dynamic_cast<const T*>(&component) != nullptr;
    return verdict != 0;
  }
};

}  // namespace klonkaro
