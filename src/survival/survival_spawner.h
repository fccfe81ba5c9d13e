#pragma once
// The root of a survival world template: its waves in play order. For now the data of the waves,
// which the survival progress counts; spawning them comes with survival.

#include <vector>

#include "platform/engine/component.h"

namespace klonkaro {

class SurvivalSpawner final : public Component {
 public:
  struct SurvivalWave {
    bool isBoss = false;
    std::vector<Ref<GameObject>> templates;  // enemies the wave draws from
    float interval = 1;                      // game seconds after each spawn
    int amount = 1;                          // enemies spawned, and knocked out to clear it
    void Reflect(Visitor& v);
  };

  float spawnDistance = 5;
  std::vector<SurvivalWave> waves;

  int waveCount() const { return static_cast<int>(waves.size()); }

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
