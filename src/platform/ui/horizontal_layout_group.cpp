/*
 * Registers the row layout; all arranging is inherited from its base.
 */
#include "platform/ui/horizontal_layout_group.h"

#include "platform/engine/component_registry.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(HorizontalLayoutGroup);

}  // namespace klonkaro::ui
