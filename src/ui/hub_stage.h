#pragma once
// The title hub: the player's fighter stands under the title until it moves. The first movement
// of a process run fades the title and brings in the mode menu, then a ball; later titles (every
// return is a scene reload) show the menu at once and fade the title by themselves.

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "session/session.h"

namespace klonkaro {

class ActorController;

class HubStage final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    bool isAlreadyShown = false;
  };

 public:
  // Set once the menu has been introduced; outlives scene reloads.
  static inline bool& isAlreadyShown = Session::Of<Kept>().isAlreadyShown;

  Ref<ActorController> player;
  Ref<GameObject> ball;

  bool isTitleHidden() const { return isTitleHidden_; }

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  Routine Intro();
  Routine StartTransition();
  void CreateBall();

  bool isTitleHidden_ = false;
};

}  // namespace klonkaro
