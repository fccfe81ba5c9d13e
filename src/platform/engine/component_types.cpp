#include "platform/engine/component_types.h"

#include <typeindex>
#include <unordered_map>

#include "platform/engine/component.h"

namespace klonkaro {

int ComponentTypes::IdOf(const Component& component) {
  static std::unordered_map<std::type_index, int> ids;
  return ids.try_emplace(typeid(component), static_cast<int>(ids.size())).first->second;
}

}  // namespace klonkaro
