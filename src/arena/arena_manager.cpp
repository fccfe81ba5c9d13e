/*
 * Chooses between the lobby and arena views on each load, spawns the recorded teams and gives
 * people's fighters their input. The choice hangs on `teams`, which outlives the reload:
 * SetPlayers refills or empties it, StartNew reloads the scene, and the next Awake and Start read
 * it. SetPlayers therefore has to run before the reload.
 */
#include "arena/arena_manager.h"

#include "arena/arena_menu.h"
#include "arena/arena_spawner.h"
#include "arena/score_manager.h"
#include "arena/team_circle.h"
#include "fighters/actor_controller.h"
#include "input/input_manager.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaManager);

void ArenaManager::Reflect(Visitor& v) {
  v.Field("lobby", lobby);
  v.Field("arena", arena);
  v.Field("menu", menu);
  v.Field("spawner", spawner);
}

void ArenaManager::Awake() {
  current.Set(*this);
  // The first showing keeps the views as the scene has them.
  if (!isFirstTimeShown) {
    isFirstTimeShown = true;
    return;
  }
  const bool fight = !teams.empty();
  if (lobby) lobby->SetActive(!fight);
  if (arena) arena->SetActive(fight);
  if (menu && menu->lobby) menu->lobby->SetActive(!fight);
}

void ArenaManager::Start() {
  // Relies on Awake having switched the views: while the arena is hidden, nobody is spawned.
  if (!spawner || !arena || !arena->activeInHierarchy()) return;
  InputManager* inputs = InputManager::current.get();
  for (const TeamSet& set : teams) {
    GameObject* fighter = spawner->Spawn(set, true);
    auto* controller = fighter && !set.isCpu ? fighter->GetComponent<ActorController>() : nullptr;
    if (!controller || !inputs) continue;
    // The record even of a pad that is out: its fighter waits for the pad instead of taking the keys.
    if (PlayerInput* record = inputs->GetRecord(set.inputIndex)) controller->playerInput = *record;
  }
}

void ArenaManager::SetPlayers(const std::vector<TeamCircle*>* circles) {
  teams.clear();
  if (!circles) return;
  for (const TeamCircle* circle : *circles) {
    TeamSet set;
    set.team = circle->team;
    set.color = circle->color;
    // The record outlives the scene, so it takes plain values from the circle rather than a
    // pointer to it.
    set.spawnPosition = circle->transform().position();
    set.angleY = circle->angleY;
    set.isCpu = circle->isCpu;
    // A CPU circle, or one without an actor, keeps the default input index of TeamSet.
    if (!circle->isCpu && circle->actor) set.inputIndex = circle->actor->inputIndex;
    teams.push_back(set);
  }
}

void ArenaManager::StartNew() {
  ScoreManager::Clear();
  world().LoadScene(world().sceneName());
}

}  // namespace klonkaro
