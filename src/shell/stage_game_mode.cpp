/*
 * Starts a stage mode either by handing over to the survival manager or by placing a copy of the
 * target template in the scene; with neither set it does nothing.
 */
#include "shell/stage_game_mode.h"

#include "campaign/level_pack.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "survival/survival_manager.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(StageGameMode);

void StageGameMode::Reflect(Visitor& v) {
  v.Field("target", target);
  v.Field("levelPack", levelPack);
  v.Field("survival", survival);
}

void StageGameMode::StartStage() {
  if (survival) {
    survival->LoadCurrentStage();
  } else if (target) {
    world().Instantiate(*target);
  }
}

}  // namespace klonkaro
