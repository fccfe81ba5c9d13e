/*
 * Holds two tables of component factories: one by C++ type, for copying a component and naming it,
 * and one by name, for creating it from content. Register fills both, or only the type table when
 * the name is empty.
 */
#include "platform/engine/component_registry.h"

#include <map>
#include <unordered_map>

#include "platform/engine/component.h"

namespace klonkaro {
namespace {
struct Entry {
  std::string name;
  ComponentRegistry::Factory factory;
};
struct Tables {
  std::unordered_map<std::type_index, Entry> byType;
  std::map<std::string, ComponentRegistry::Factory, std::less<>> byName;
};
Tables& tables() {
  // Built on first use, so registrations made by static initialisers in other source files work in
  // whatever order those run.
  static Tables t;
  return t;
}
}  // namespace

void ComponentRegistry::Register(std::string_view name, std::type_index type, Factory factory) {
  auto& t = tables();
  auto& e = t.byType[type];
  // An empty name leaves an earlier name in place, so EnsureKnown cannot erase what the macro
  // registered.
  if (!name.empty()) {
    e.name = std::string(name);
    t.byName[e.name] = factory;
  }
  e.factory = factory;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  auto& t = tables();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second();
}

std::unique_ptr<Component> ComponentRegistry::CreateLike(const Component& component) {
  auto& t = tables();
  auto it = t.byType.find(typeid(component));
  return it == t.byType.end() ? nullptr : it->second.factory();
}

std::string_view ComponentRegistry::NameOf(const Component& component) {
  auto& t = tables();
  // typeid of a reference gives the dynamic type, so a base reference still finds the derived
  // class's entry.
  auto it = t.byType.find(typeid(component));
  return it == t.byType.end() ? std::string_view{} : std::string_view(it->second.name);
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [name, f] : tables().byName) out.push_back(name);
  return out;
}

}  // namespace klonkaro
