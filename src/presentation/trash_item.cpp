/*
 * Switches each subvariant on or off by comparing its position with the index asked for.
 */
#include "presentation/trash_item.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(TrashItem);

void TrashItem::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("subvariants", subvariants);
}

void TrashItem::SetVariant(int index) {
  // An empty reference is skipped but still takes up an index, so choosing it hides the others.
  for (size_t i = 0; i < subvariants.size(); ++i)
    if (subvariants[i]) subvariants[i]->SetActive(static_cast<int>(i) == index);
}

}  // namespace klonkaro
