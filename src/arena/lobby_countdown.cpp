/*
 * Polls the lobby stage every frame and mirrors its countdown on screen, without changing it. With
 * no stage in the scene the timer stays hidden.
 */
#include "arena/lobby_countdown.h"

#include "arena/lobby_stage.h"
#include "platform/core/composite_format.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LobbyCountdown);

void LobbyCountdown::Reflect(Visitor& v) {
  v.Field("timer", timer);
  v.Field("label", label);
}

void LobbyCountdown::Start() {
  lobby = world().FindObjectOfType<LobbyStage>();
}

void LobbyCountdown::Update() {
  const bool running = lobby && lobby->countdown > 0;
  // Switches the object only when its state differs, not on every frame.
  if (timer && timer->activeSelf() != running) timer->SetActive(running);
  if (running && label) label->Show(CompositeFormat::Format("{0:F2}", lobby->countdown));
}

}  // namespace klonkaro
