#pragma once
// Survival worlds: the world templates in world order (the index is the world's). For now the list
// and the entry the routing calls; the worlds' waves come with survival.

#include <vector>

#include "platform/engine/component.h"

namespace klonkaro {

class SurvivalSpawner;

class SurvivalManager final : public Component {
 public:
  std::vector<Ref<SurvivalSpawner>> stages;

  void LoadCurrentStage() {}

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
