/*
 * Registers the group and hands its settings to a visitor; the settings are applied elsewhere, for
 * example in the pointer hit test.
 */
#include "platform/ui/canvas_group.h"

#include "platform/engine/reflect.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("alpha", alpha);
  v.Field("interactable", interactable);
  v.Field("blocksRaycasts", blocksRaycasts);
  v.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace klonkaro::ui
