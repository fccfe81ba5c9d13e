/*
 * Only describes the stage list to a visitor; no method here acts on it.
 */
#include "shell/stage_loader.h"

#include "campaign/level_stage.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(StageLoader);

void StageLoader::Reflect(Visitor& v) {
  v.Field("stages", stages);
}

}  // namespace klonkaro
