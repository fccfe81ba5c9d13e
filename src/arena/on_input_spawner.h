#pragma once
// Makes a fighter appear for each input that moves (or for each input at once, one a frame, while
// the lobby settings spawn on their own): the free inputs are listed by index, each paired by
// position with a fighter template, and an input leaves the list with its fighter.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class ActorBody;
class ActorController;
struct PlayerInput;

class OnInputSpawner final : public Component {
 public:
  Ref<GameObject> fighterTemplate;  // for inputs with no paired template left
  std::vector<Ref<GameObject>> availablePlayers;
  std::vector<int> availableInputs;  // input indices still free (gamepads 0..7, keyboard halves)
  bool useInputIndex = true;         // the input index is the new fighter's team
  EventSink<ActorController&, ActorBody&>& OnActorSpawned = onActorSpawned_;

  void Reflect(Visitor& v) override;
  void Update() override;

 private:
  void Spawn(size_t position, const PlayerInput& input);

  Event<ActorController&, ActorBody&> onActorSpawned_;
};

}  // namespace klonkaro
