#include "survival/survival_manager.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "survival/survival_spawner.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SurvivalManager);

void SurvivalManager::Reflect(Visitor& v) {
  v.Field("stages", stages);
}

}  // namespace klonkaro
