/*
 * Registers RectMask as a component and adds no behaviour of its own.
 */
#include "platform/ui/rect_mask.h"

#include "platform/engine/component_registry.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(RectMask);

}  // namespace klonkaro::ui
