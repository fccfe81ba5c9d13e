#pragma once
// Survival worlds. For now only the entry the routing calls; the worlds and waves come with
// survival.

#include "platform/engine/component.h"

namespace klonkaro {

class SurvivalManager final : public Component {
 public:
  void LoadCurrentStage() {}
};

}  // namespace klonkaro
