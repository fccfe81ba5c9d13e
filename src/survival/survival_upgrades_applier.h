#pragma once
// On the player's fighter in a survival world: at the start of a run the bought upgrades set its
// health (upgrade 0) and the punch power of its hands (upgrade 1), whatever its template says.

#include "platform/engine/component.h"

namespace klonkaro {

class SurvivalUpgradesApplier final : public Component {
 public:
  void Start() override;
};

}  // namespace klonkaro
