#pragma once
// Steers the CPU fighter of a league match: short decisions (charge at the player, or back away,
// with some aiming error) between short pauses, a charge broken off once close. difficulty01 makes
// it clumsier (longer hesitations, more idle decisions, wider aim, charges from farther); in the
// league it comes from the rival's place, so rivals near the top are nearly flawless.

#include "platform/core/vector3.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace klonkaro {

class ActorBody;
class ActorController;
class Rigidbody;

class ArenaOpponentCpu final : public Component {
 public:
  float difficulty01 = 0;  // 0: sharpest; replaced on start with useArenaDifficulty
  Ref<ActorController> actorController;
  Ref<ActorBody> actorBody;
  Ref<Rigidbody> target;
  float rethinkDistance = 2.75f;  // a charge closer than this breaks off
  bool useArenaDifficulty = true;
  Vector3 blindDirection;  // the steering in force; its length does not matter
  bool moveInAction = false;

  // The clumsiness of a rival at that league place.
  static float DifficultyForPlace(int place, float r) { return r * (static_cast<float>(place) / 500.0f); }
  void RestartAI();

  void Reflect(Visitor& v) override;
  void Start() override;
  void FixedUpdate() override;

 private:
  Routine Think();
  float DistanceToTarget() const;

  RoutineHandle aiRoutine_;
};

}  // namespace klonkaro
