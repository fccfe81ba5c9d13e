/*
 * Ties the lobby together: the spawner's event fills the list of fighters, the team circles search
 * that list for someone to take in, and each change in a circle comes back to CheckState, which
 * sets the teams and the count-down. Update drops fighters whose pad is gone, and FixedUpdate runs
 * the count-down.
 */
#include "arena/lobby_stage.h"

#include <algorithm>

#include "arena/arena_manager.h"
#include "arena/on_input_spawner.h"
#include "arena/team_circle.h"
#include "fighters/actor_controller.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LobbyStage);

void LobbyStage::Reflect(Visitor& v) {
  v.Field("spawner", spawner);
  v.Field("countdown", countdown);
}

void LobbyStage::Start() {
  if (spawner)
    spawned_ = spawner->OnActorSpawned.Subscribe(
        [this](ActorController& controller, ActorBody&) { actors.emplace_back(&controller); });
  for (TeamCircle* circle : gameObject().GetComponentsInChildren<TeamCircle>()) {
    teams.emplace_back(circle);
    circleChanges_.push_back(circle->OnActorChanged.Subscribe([this] { CheckState(); }));
  }
}

void LobbyStage::OnDestroy() {
  spawned_.Reset();
  circleChanges_.clear();
}

void LobbyStage::CheckState() {
  std::vector<TeamCircle*> joined;
  for (const Ref<TeamCircle>& circle : teams)
    if (circle && circle->actor) joined.push_back(circle.get());
  const bool anyone = !joined.empty();
  // anyone is fixed before this loop, so the CPU circles added to joined don't influence it. With
  // four circles and one fighter, the other three become CPU teams and joined ends with four
  // entries, the occupied one first.
  for (const Ref<TeamCircle>& circle : teams) {
    if (!circle) continue;
    const bool free = std::find(joined.begin(), joined.end(), circle.get()) == joined.end();
    circle->isCpu = anyone && free;
    if (circle->isCpu) joined.push_back(circle.get());
  }
  if (ArenaManager* manager = ArenaManager::current.get()) manager->SetPlayers(&joined);
  countdown = anyone ? kCountdownSeconds : 0;
}

void LobbyStage::Update() {
  for (auto it = actors.begin(); it != actors.end();) {
    ActorController* fighter = it->get();
    const int index = fighter ? fighter->inputIndex : -1;
    // An index outside the gamepad slots, such as a keyboard half, has no pad to lose and always
    // stays.
    if (fighter && (index < 0 || index >= Gamepads::kSlots || Input::gamepads().connected(index))) {
      ++it;
      continue;
    }
    // Removed before Leave frees the circle, so that no circle can find the leaving fighter in the
    // list again. An entry whose fighter is already gone is simply dropped.
    it = actors.erase(it);
    if (fighter) Leave(*fighter);
  }
}

void LobbyStage::Leave(ActorController& fighter) {
  // Comes before the destruction because ReleaseActor repaints the fighter; it also raises the
  // change that restarts or stops the count-down.
  for (const Ref<TeamCircle>& circle : teams)
    if (circle && circle->actor.get() == &fighter) circle->ReleaseActor();
  if (spawner) spawner->availableInputs.push_back(fighter.inputIndex);
  world().Destroy(fighter.gameObject());
}

void LobbyStage::FixedUpdate() {
  if (countdown <= 0) return;
  countdown -= Time::fixedDeltaTime();
  // Only the step that crosses zero gets past this line; later steps return at the first check.
  if (countdown > 0) return;
  if (ArenaManager* manager = ArenaManager::current.get()) manager->StartNew();
}

}  // namespace klonkaro
