/*
 * Picks the hands' pose on each Update from the fighter's input, health and the two blocking
 * switches. SetState passes a pose on only when the state changes, so the follower controller is
 * not told the same thing every frame.
 */
#include "fighters/hands_controller.h"

#include "fighters/actor_body.h"
#include "fighters/actor_controller.h"
#include "fighters/actor_follower_controller.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "session/lobby_settings.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(HandsController);

void HandsController::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("actor", actor);
  v.Field("actorFollower", actorFollower);
  v.Field("currentState", currentState);
  v.Field("useAutoBlock", useAutoBlock);
}

void HandsController::Update() {
  // A fighter at zero health loses the automatic guard, and so does one without an actor or body.
  bool alive = actor && actor->actorBody && actor->actorBody->health > 0;
  // The lobby's blocking switch guards every still fighter, a knocked-out one too.
  const bool lobbyBlock =
      LobbySettings::panel && LobbySettings::Get().GetBool(LobbySettings::Setting::UseBlock);
  if ((useAutoBlock && alive) || (lobbyBlock && actor)) {
    // Exactly zero input counts as standing still; the slightest push lowers the guard.
    SetState(actor->inputHV.sqrMagnitude() > 0 ? State::Swing : State::Block);
  } else {
    SetState(State::Swing);
  }
}

void HandsController::SetState(State state) {
  if (state == currentState) return;
  currentState = state;
  if (!actorFollower) return;
  if (state == State::Swing)
    actorFollower->SetIndex(0, true);
  else if (state == State::Block)
    actorFollower->SetIndex(1, false);
}

}  // namespace klonkaro
