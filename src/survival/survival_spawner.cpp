#include "survival/survival_spawner.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SurvivalSpawner);

void SurvivalSpawner::SurvivalWave::Reflect(Visitor& v) {
  v.Field("isBoss", isBoss);
  v.Field("templates", templates);
  v.Field("interval", interval);
  v.Field("amount", amount);
}

void SurvivalSpawner::Reflect(Visitor& v) {
  v.Field("spawnDistance", spawnDistance);
  v.Field("waves", waves);
}

}  // namespace klonkaro
