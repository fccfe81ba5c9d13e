/*
 * Registers the column layout group; its layout work is inherited.
 */
#include "platform/ui/vertical_layout_group.h"

#include "platform/engine/component_registry.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace klonkaro::ui
