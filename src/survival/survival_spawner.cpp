/*
 * Runs a survival world as one coroutine: PlayWaves announces a wave, has Spawn place its enemies,
 * then sleeps until HandleDropOut has counted enough of them. Both sides share the wave pointer,
 * which is set before a wave's first enemy appears and cleared after the last wave.
 * onCountUpdated_ is raised at a wave's start, at each counted drop-out and once the wave is
 * through.
 */
#include "survival/survival_spawner.h"

#include "fighters/actor_body.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "session/game.h"
#include "session/save_manager.h"
#include "survival/skill_manager.h"
#include "survival/survival_manager.h"
#include "survival/wave_anim.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SurvivalSpawner);

namespace {
constexpr float kStartWait = 1, kClearedWait = 1.1f, kNextWait = 1;
}

void SurvivalSpawner::SurvivalWave::Reflect(Visitor& v) {
  v.Field("isBoss", isBoss);
  v.Field("templates", templates);
  v.Field("interval", interval);
  v.Field("amount", amount);
}

void SurvivalSpawner::Reflect(Visitor& v) {
  v.Field("spawnDistance", spawnDistance);
  v.Field("spawnTarget", spawnTarget);
  v.Field("waves", waves);
}

void SurvivalSpawner::Start() {
  StartRoutine(PlayWaves());
}

Routine SurvivalSpawner::PlayWaves() {
  wave = nullptr;
  waveIndex = 0;
  co_await WaitSeconds{kStartWait};
  // Read once for the whole run, so every record below goes to the same world even if the saved
  // selection changes meanwhile.
  const int world = Game::save ? Game::save->CurrentSurvivalIndex() : 0;
  int best = Game::save ? Game::save->GetMaxSurvival(world) : 0;
  for (int i = 0; i < waveCount(); ++i) {
    SurvivalWave& current = waves[i];
    waveIndex = i;
    // Points into the waves vector, which therefore must not be resized while the routine runs.
    wave = &current;
    current.eliminated = 0;
    if (WaveAnim* banner = WaveAnim::current.get()) banner->StartWave(i, current.isBoss);
    onCountUpdated_.Raise();
    co_await WaitSeconds{kStartWait};
    // A wave with nothing to spawn could never clear: it counts as cleared at once.
    if (current.templates.empty()) {
      if (current.amount > 0)
        Log::Error("survival wave " + std::to_string(i + 1) + " has no enemy templates");
    } else {
      for (int k = 0; k < current.amount; ++k) {
        Spawn(current);
        co_await WaitSeconds{current.interval};
      }
      // Drop-outs during the spawning already count, so this wait can be over at once.
      co_await WaitUntil{[&current] { return current.eliminated >= current.amount; }};
    }
    onCountUpdated_.Raise();
    (current.isBoss ? bossesCompleted : wavesCompleted) += 1;
    if (WaveAnim* banner = WaveAnim::current.get()) banner->ShowCompleted(i);
    co_await WaitSeconds{kClearedWait};
    if (SkillManager* skills = SkillManager::current.get()) skills->AddSkillPoint();
    // Replaying waves below the record writes nothing: with a best of 4, clearing wave 5 is the
    // first to save.
    if (i + 1 > best) {
      best = i + 1;
      if (Game::save) Game::save->SetMaxSurvival(world, best);
    }
    co_await WaitSeconds{kNextWait};
  }
  wave = nullptr;
  if (SurvivalManager* manager = SurvivalManager::current.get()) manager->HandleFinished(true);
}

void SurvivalSpawner::Spawn(SurvivalWave& current) {
  // The draws come in this order: spawn angle, template, facing.
  const float angle = Random::Range(0.0f, 360.0f);
  const Vector3 centre = spawnTarget ? spawnTarget->position() : transform().position();
  // Turning the forward vector about the vertical axis keeps the point level with the centre,
  // spawnDistance away from it.
  const Vector3 at = centre + Quaternion::Euler(0, angle, 0) * Vector3::forward() * spawnDistance;
  const Ref<GameObject>& pick =
      current.templates[Random::Range(0, static_cast<int>(current.templates.size()))];
  const Quaternion facing = Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0);
  GameObject& enemy = world().Instantiate(*pick, at, facing, &transform());
  // A drop-out is reported through the enemy's ActorBody, so a wave can clear only if its
  // templates contain one.
  if (ActorBody* body = enemy.GetComponentInChildren<ActorBody>())
    dropOuts_.push_back(body->NoHealth.Subscribe([this](ActorBody&) { HandleDropOut(); }));
}

void SurvivalSpawner::HandleDropOut() {
  // Between the last wave's end and the result there is no wave to credit.
  if (!wave) return;
  wave->eliminated += 1;
  onCountUpdated_.Raise();
}

}  // namespace klonkaro
