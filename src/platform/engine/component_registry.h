#pragma once
// Component types by name, so content can create them and Instantiate can copy them. A type
// registers itself in its own .cpp with KLONKARO_REGISTER_COMPONENT(Type); adding a component
// never touches a central list. Unregistered types (test fixtures) can still be copied: adding one
// to an object records its factory without a name.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace klonkaro {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::unique_ptr<Component> (*)();

  static void Register(std::string_view name, std::type_index type, Factory factory);
  template <class T>
  static void EnsureKnown() {
    [[maybe_unused]] static const bool known =
        (Register({}, typeid(T), [] { return std::unique_ptr<Component>(new T()); }), true);
  }

  // Null for an unknown name.
  static std::unique_ptr<Component> Create(std::string_view name);
  // A default-constructed component of the same dynamic type.
  static std::unique_ptr<Component> CreateLike(const Component& component);
  static std::string_view NameOf(const Component& component);
  static std::vector<std::string> Names();
};

}  // namespace klonkaro

#define KLONKARO_REGISTER_COMPONENT(Type)                                                           \
  [[maybe_unused]] static const bool klonkaro_registered_##Type =                                   \
      (::klonkaro::ComponentRegistry::Register(                                                     \
           #Type, typeid(Type), [] { return std::unique_ptr<::klonkaro::Component>(new Type()); }), \
       true)
