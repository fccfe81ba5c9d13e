/*
 * Passes the right to pick a new target from leg to leg in list order, so one leg at most has
 * updateTarget set after a switch.
 */
#include "fighters/legs_controller.h"

#include "fighters/actor_leg.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LegsController);

void LegsController::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("legs", legs);
  v.Field("updateTime", updateTime);
  v.Field("speedBody", speedBody);
  v.Field("speedModifier", speedModifier);
}

void LegsController::Update() {
  if (updateT_ <= 0 && !legs.empty()) {
    // The timer restarts in full and drops any overrun: with 0.25 s and 0.1 s frames the switch
    // comes every third frame, 0.3 s apart.
    updateT_ = updateTime;
    activeIndex_ = (activeIndex_ + 1) % static_cast<int>(legs.size());
    for (size_t i = 0; i < legs.size(); ++i)
      if (legs[i]) legs[i]->updateTarget = static_cast<int>(i) == activeIndex_;
  }
  updateT_ -= Time::deltaTime();
}

}  // namespace klonkaro
