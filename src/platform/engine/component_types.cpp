/*
 * Numbers component classes densely from 0 in the order they are first asked about.
 */
#include "platform/engine/component_types.h"

#include <typeindex>
#include <unordered_map>

#include "platform/engine/component.h"

namespace klonkaro {

int ComponentTypes::IdOf(const Component& component) {
  return IdOf(typeid(component));
}

int ComponentTypes::IdOf(const std::type_info& type) {
  static std::unordered_map<std::type_index, int> ids;
  // The current size is the next free number; a class already present keeps its own.
  return ids.try_emplace(type, static_cast<int>(ids.size())).first->second;
}

}  // namespace klonkaro
