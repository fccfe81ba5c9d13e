/*
 * Drives a fighter through the same controller input a person would use. Think is a routine that
 * picks a direction, holds it, pauses and repeats while the body has health. It leaves its choice
 * in blindDirection, and FixedUpdate passes that on to the controller at every physics step.
 */
#include "arena/arena_opponent_cpu.h"

#include "arena/arena_spawner.h"
#include "fighters/actor_body.h"
#include "fighters/actor_controller.h"
#include "fighters/targetable_player.h"
#include "platform/core/quaternion.h"
#include "platform/core/random.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaOpponentCpu);

void ArenaOpponentCpu::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("difficulty01", difficulty01);
  v.Field("actorController", actorController);
  v.Field("rethinkDistance", rethinkDistance);
  v.Field("useArenaDifficulty", useArenaDifficulty);
  v.Field("moveInAction", moveInAction);
}

void ArenaOpponentCpu::Start() {
  // Entry 1 is this rival's league row; a shorter list (no league match) keeps the scene's value.
  if (useArenaDifficulty && ArenaSpawner::players.size() > 1)
    difficulty01 = DifficultyForPlace(ArenaSpawner::players[1].place, Random::value());
  // Needs the final difficulty01, so it follows the lookup above. With difficulty01 0.4 and a draw
  // of 0.5, a distance of 2.75 becomes 2.55.
  rethinkDistance -= Random::value() * difficulty01;
  actorBody = GetComponentInChildren<ActorBody>();
  if (ActorBody* player = TargetablePlayer::Current.get()) target = player->rigidbody();
  RestartAI();
}

void ArenaOpponentCpu::RestartAI() {
  // The old routine has to end first, or two of them would write blindDirection in turn.
  StopRoutine(aiRoutine_);
  aiRoutine_ = StartRoutine(Think());
}

// Dereferences both references, so callers check actorBody and target beforehand.
float ArenaOpponentCpu::DistanceToTarget() const {
  return Vector3::Distance(actorBody->transform().position(), target->transform().position());
}

Routine ArenaOpponentCpu::Think() {
  moveInAction = false;
  co_await WaitSeconds{Random::value() * difficulty01};
  while (actorBody && actorBody->health > 0) {
    const float r1 = Random::value(), r2 = Random::value();
    const float r3 = Random::value(), r4 = Random::value();
    // Decides between moving and idling. With r3 at 0.3 and r4 at 0.8, difficulty01 0.25 sets the
    // bar at 0.2 and it moves; difficulty01 1 sets it at 0.8 and it idles.
    if (r3 > r4 * difficulty01 && target) {
      const Vector3 toTarget = target->transform().position() - actorBody->transform().position();
      // The 0.5 keeps a charge from starting right where FixedUpdate would break it off. With
      // rethinkDistance 2.75, difficulty01 0.2 and a draw of 0.5, it charges beyond 3.75 and backs
      // away otherwise.
      if (DistanceToTarget() > rethinkDistance + 0.5f + Random::value() * difficulty01 * 5) {
        moveInAction = true;
        blindDirection = toTarget;
      } else {
        blindDirection = -toTarget;
      }
      // A draw of 0.4 at difficulty01 0.5 allows an error of up to 18 to either side.
      const float maxAngle = Random::value() * difficulty01 * 90;
      blindDirection =
          Quaternion::AngleAxis(Random::Range(-maxAngle, maxAngle), Vector3::up()) * blindDirection;
    }
    co_await WaitSeconds{r1 * 0.5f + r2 * difficulty01};
    blindDirection = Vector3::zero();
    co_await WaitSeconds{Random::value() * difficulty01};
  }
}

void ArenaOpponentCpu::FixedUpdate() {
  // Think sleeps while a charge runs, so closeness is checked here. The restart drops the pending
  // wait and begins with a new hesitation.
  if (moveInAction && actorBody && target && DistanceToTarget() < rethinkDistance) {
    blindDirection = Vector3::zero();
    RestartAI();
  }
  if (!actorController) return;
  // Sent even when the direction is zero, so that a pause also releases the steering.
  actorController->inputHV = {blindDirection.x, blindDirection.z};
  actorController->UpdateDirection();
}

}  // namespace klonkaro
