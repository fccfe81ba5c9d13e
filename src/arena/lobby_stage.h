#pragma once
// The lobby view's referee: takes in every fighter the spawner creates, and whenever a team circle
// gains or loses its fighter, records the joined teams (every free circle then fights as a CPU
// team) and restarts a 3-second count-down; when it runs out, the arena view loads. A pad pulled
// out takes its fighter out of the lobby, and gives its input back to join again once plugged in.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class ActorController;
class OnInputSpawner;
class TeamCircle;

class LobbyStage final : public Component {
 public:
  static constexpr float kCountdownSeconds = 3;

  Ref<OnInputSpawner> spawner;
  std::vector<Ref<TeamCircle>> teams;  // every active circle below, in hierarchy order
  std::vector<Ref<ActorController>> actors;
  float countdown = 0;  // seconds left; 0 or less: none running

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void CheckState();
  void Leave(ActorController& fighter);

  Subscription spawned_;
  std::vector<Subscription> circleChanges_;
};

}  // namespace klonkaro
