/*
 * Sets the routing and HUD state before the load, so the new scene finds both.
 */
#include "session/hub_scene.h"

#include "platform/engine/world.h"
#include "session/hud_state.h"
#include "session/routing_state.h"

namespace klonkaro {

void HubScene::Load(World& world) {
  RoutingState::Get().selectedStageMode = GameModeType::Hub;
  GameHudState::Set(HudState::HUB);
  world.LoadScene(name);
}

}  // namespace klonkaro
