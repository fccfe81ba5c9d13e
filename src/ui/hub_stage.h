#pragma once
// The title hub: the player's fighter stands under the title until it moves. The first movement
// of a process run fades the title and brings in the mode menu, then a ball; later titles (every
// return is a scene reload) show the menu at once and fade the title by themselves.

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace klonkaro {

class ActorController;

class HubStage final : public Component {
 public:
  // Set once the menu has been introduced; outlives scene reloads.
  static inline bool isAlreadyShown = false;

  Ref<ActorController> player;
  Ref<GameObject> ball;

  bool isTitleHidden() const { return _isTitleHidden; }

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  Routine Intro();
  Routine StartTransition();
  void CreateBall();

  bool _isTitleHidden = false;
};

}  // namespace klonkaro
