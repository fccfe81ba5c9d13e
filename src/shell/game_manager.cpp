#include "shell/game_manager.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(GameManager);

void GameManager::Reflect(Visitor& v) {
  v.Field("frameRate", frameRate);
  v.Field("physicsRate", physicsRate);
}

void GameManager::Awake() {
  current = this;
  Time::SetTargetFrameRate(frameRate);
  SetFixed(1);
}

void GameManager::SetFixed(float scale) {
  if (physicsRate > 0) Time::SetFixedDeltaTime(1.0f / static_cast<float>(physicsRate) * scale);
}

}  // namespace klonkaro
