#include "campaign/result_screen.h"

#include "platform/engine/component_registry.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ResultScreen);

}  // namespace klonkaro
