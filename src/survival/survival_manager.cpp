#include "survival/survival_manager.h"

#include "platform/engine/component_registry.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SurvivalManager);

}  // namespace klonkaro
