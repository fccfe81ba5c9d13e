/*
 * Registers a component without data or behaviour; its presence is the mark.
 */
#include "presentation/ignore_painter.h"

#include "platform/engine/component_registry.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(IgnorePainter);

}  // namespace klonkaro
