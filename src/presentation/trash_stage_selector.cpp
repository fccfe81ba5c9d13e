/*
 * Draws a prop set and a look, shows only that set, then passes the look to the TrashItems in it.
 */
#include "presentation/trash_stage_selector.h"

#include "platform/core/random.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "presentation/trash_item.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(TrashStageSelector);

void TrashStageSelector::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("variants", variants);
}

void TrashStageSelector::Start() {
  // An empty list has no valid index for the read of variants[chosen] below.
  if (variants.empty()) return;
  const int chosen = Random::Range(0, static_cast<int>(variants.size()));
  const int look = Random::Range(0, 2);
  for (size_t i = 0; i < variants.size(); ++i)
    if (variants[i]) variants[i]->SetActive(static_cast<int>(i) == chosen);
  // The set has to be switched on by now: without the true argument this search passes over
  // inactive objects.
  if (GameObject* set = variants[static_cast<size_t>(chosen)].get())
    for (TrashItem* item : set->GetComponentsInChildren<TrashItem>()) item->SetVariant(look);
}

}  // namespace klonkaro
