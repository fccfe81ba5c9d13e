/*
 * Turns the kept match players into fighters in the scene. Start pairs player i with set i, copies
 * the player's kind and colour and the rules' health into that set, and hands it to Spawn. Spawn
 * picks a template, instantiates it under the spawner's transform and then writes the set's values
 * into the controller, body, painter and hands it finds there. The players must be filled in
 * before Start runs, since fighters are created from them just once.
 */
#include "arena/arena_spawner.h"

#include <algorithm>
#include <string>

#include "arena/arena_rules.h"
#include "fighters/actor_body.h"
#include "fighters/actor_controller.h"
#include "fighters/hands_controller.h"
#include "input/input_manager.h"
#include "platform/core/log.h"
#include "platform/core/quaternion.h"
#include "platform/core/random.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "presentation/painter.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaSpawner);

void ArenaSpawner::Reflect(Visitor& v) {
  v.Field("playerTemplate", playerTemplate);
  v.Field("cpuTemplate", cpuTemplate);
  v.Field("sets", sets);
}

void ArenaSpawner::Start() {
  // Counted before the loop because Spawn needs the answer for the first fighter too: two people
  // give true, a person against a CPU gives false.
  const auto humans =
      std::count_if(players.begin(), players.end(), [](const LeaguePlayer& p) { return p.isPlayer; });
  // Stops at the shorter list: with two players and three sets, two fighters appear and the third
  // set stays untouched.
  for (size_t i = 0; i < std::min(players.size(), sets.size()); ++i) {
    TeamSet& set = sets[i];
    set.isCpu = !players[i].isPlayer;
    set.color = players[i].color;
    set.health = ArenaRules::Get().health;
    Spawn(set, humans > 1);
  }
}

GameObject* ArenaSpawner::Spawn(const TeamSet& set, bool isMultiplayer) {
  const Ref<GameObject>& original = set.isCpu ? cpuTemplate : playerTemplate;
  if (!original) {
    Log::Error("the arena spawner has no template for its " + std::string(set.isCpu ? "CPU" : "player") +
               " fighter");
    return nullptr;
  }
  GameObject& fighter =
      world().Instantiate(*original, set.spawnPosition, Quaternion::Euler(0, set.angleY, 0), &transform());
  if (!set.isCpu) {
    if (auto* controller = fighter.GetComponent<ActorController>()) {
      // A pad pulled out leaves its fighter standing, not on the keyboard: it answers again once back.
      PlayerInput* input = InputManager::current ? InputManager::current->GetRecord(set.inputIndex) : nullptr;
      if (input) controller->playerInput = *input;
      controller->isKeyboardHotseat = isMultiplayer;
      controller->inputIndex = set.inputIndex;
    }
  }
  ActorBody* body = fighter.GetComponentInChildren<ActorBody>();
  if (body) {
    body->team = set.team;
    body->health = set.health;
  }
  if (auto* painter = fighter.GetComponent<Painter>()) {
    painter->color = set.color;
    painter->PaintColor(set.color, 0);
  }
  // The hands linked by the body come first; the children are searched only when the body or its
  // link is missing.
  HandsController* hands = body && body->handsController ? body->handsController.get()
                                                         : fighter.GetComponentInChildren<HandsController>();
  if (hands) {
    switch (ArenaRules::Get().hands) {
      case HandsBlock::Random:
        // Drawn anew for each fighter, so the two sides of a bout can differ.
        hands->useAutoBlock = Random::value() > 0.5f;
        break;
      case HandsBlock::Use:
        hands->useAutoBlock = true;
        break;
      case HandsBlock::None:
        hands->useAutoBlock = false;
        break;
    }
  }
  return &fighter;
}

}  // namespace klonkaro
