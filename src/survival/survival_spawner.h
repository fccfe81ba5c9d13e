#pragma once
// The root of a survival world: plays its waves in order when first started. Each wave spawns its
// enemies one by one on a circle round the spawn centre and clears once that many have dropped
// out; a cleared wave offers a skill and raises the world's best, the last one wins the run. All
// waits are on game time, so slow motion and the paused skill offer stretch them.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class ActorBody;

class SurvivalSpawner final : public Component {
 public:
  struct SurvivalWave {
    bool isBoss = false;
    std::vector<Ref<GameObject>> templates;  // enemies the wave draws from
    float interval = 1;                      // game seconds after each spawn
    int amount = 1;                          // enemies spawned, and knocked out to clear it
    int eliminated = 0;                      // drop-outs counted; not content
    void Reflect(Visitor& v);
  };

  float spawnDistance = 5;
  Ref<Transform> spawnTarget;  // the spawn circle's centre; the spawner itself when unset
  std::vector<SurvivalWave> waves;
  int wavesCompleted = 0;
  int bossesCompleted = 0;
  SurvivalWave* wave = nullptr;  // the wave in progress; none before the first and after the last
  int waveIndex = 0;

  // When the wave in progress or its drop-out count changes.
  EventSink<>& OnCountUpdated = onCountUpdated_;

  int waveCount() const { return static_cast<int>(waves.size()); }

  void Start() override;
  void Reflect(Visitor& v) override;

 private:
  Routine PlayWaves();
  void Spawn(SurvivalWave& current);
  void HandleDropOut();

  Event<> onCountUpdated_;
  std::vector<Subscription> dropOuts_;
};

}  // namespace klonkaro
