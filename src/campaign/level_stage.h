#pragma once
// The referee at the root of every level: watches the fighters under it, ends the fight when the
// player or every other fighter has dropped out, and can freeze and thaw their physics.

#include <vector>

#include "platform/core/enum_names.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/level_end.h"

namespace klonkaro {

class ActorBody;
class Rigidbody;

class LevelStage final : public Component {
 public:
  enum class State : int { Undefined = 0, Preparing = 1, Fight = 2, PlayerDead = 3, EnemiesDead = 4 };

  // Raised once when a fight ends, before the outcome is handed on.
  static inline EventSink<>& OnEnd = LevelEnd::OnEnd;

  std::vector<Ref<Rigidbody>> paused;  // bodies that the freeze made kinematic

  State currentState() const { return currentState_; }
  const std::vector<Ref<ActorBody>>& bodies() const { return bodies_; }
  ActorBody* player() const { return player_.get(); }
  // Freezes (true) or thaws (false) the bodies under the stage; a second freeze is refused.
  void PauseBodies(bool value);

  void Start() override;
  void OnDestroy() override;
  void Reflect(Visitor& v) override;

 private:
  void HandleNoHealth(ActorBody& actorBody);
  void SetState(State state);

  Ref<ActorBody> player_;
  std::vector<Ref<ActorBody>> bodies_;
  std::vector<Subscription> noHealth_;
  State currentState_ = State::Undefined;
};
KLONKARO_ENUM_NAMES(LevelStage::State, Undefined, Preparing, Fight, PlayerDead, EnemiesDead)

}  // namespace klonkaro
