#pragma once
// Holds a list of stages set in the scene; starting it does nothing.

#include <vector>

#include "platform/engine/component.h"

namespace klonkaro {

class LevelStage;

class StageLoader final : public Component {
 public:
  std::vector<Ref<LevelStage>> stages;

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
