/*
 * Polls the free inputs each frame and turns the first one that moves into a fighter placed under
 * this object. Spawn takes the input off the list, so it can't spawn twice, then hands the
 * finished fighter to the event's subscribers. An input put back on the list, as the lobby does
 * when a pad is pulled out, can spawn again.
 */
#include "arena/on_input_spawner.h"

#include "arena/arena_settings.h"
#include "fighters/actor_body.h"
#include "fighters/actor_controller.h"
#include "input/input_item.h"
#include "input/input_manager.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(OnInputSpawner);

void OnInputSpawner::Reflect(Visitor& v) {
  v.Field("fighterTemplate", fighterTemplate);
  v.Field("availablePlayers", availablePlayers);
  v.Field("availableInputs", availableInputs);
  v.Field("useInputIndex", useInputIndex);
}

void OnInputSpawner::Update() {
  InputManager* inputs = InputManager::current.get();
  if (!inputs) return;
  const bool autoSpawn =
      ArenaSettings::current && ArenaSettings::current->GetSettingBool(ArenaSettings::Setting::AutoSpawn);
  for (size_t p = 0; p < availableInputs.size(); ++p) {
    PlayerInput* input = inputs->GetInput(availableInputs[p]);
    if (!input) continue;
    const bool moved = input->moving && input->moving->direction.magnitude() > 0;
    if (moved || autoSpawn) {
      Spawn(p, *input);
      // Spawn has also shortened the list being walked, so the loop must not simply go on.
      return;  // one fighter a frame
    }
  }
}

void OnInputSpawner::Spawn(size_t position, const PlayerInput& input) {
  // Copied first, since the erase below removes the entry.
  const int index = availableInputs[position];
  availableInputs.erase(availableInputs.begin() + static_cast<std::ptrdiff_t>(position));
  Ref<GameObject> original = fighterTemplate;
  // Both lists lose the same position, which keeps the remaining pairs aligned. With inputs {0, 1,
  // 8} and templates {A, B}, input 1 takes B and leaves {0, 8} and {A}; input 8 is now at position
  // 1, past the last template, and gets fighterTemplate.
  if (position < availablePlayers.size()) {
    original = availablePlayers[position];
    availablePlayers.erase(availablePlayers.begin() + static_cast<std::ptrdiff_t>(position));
  }
  if (!original) return;
  GameObject& fighter = world().Instantiate(*original, original->transform().position(),
                                            original->transform().rotation(), &transform());
  fighter.SetActive(true);  // the scene keeps its paired fighters as inactive samples
  auto* controller = fighter.GetComponent<ActorController>();
  auto* body = fighter.GetComponentInChildren<ActorBody>();
  if (!controller || !body) return;
  // Input, index and team are set before the event, so that subscribers receive a fighter that is
  // ready to use.
  controller->playerInput = input;
  controller->inputIndex = index;
  if (useInputIndex) body->team = index;
  onActorSpawned_.Raise(*controller, *body);
}

}  // namespace klonkaro
