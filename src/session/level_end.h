#pragma once
// The end of a level fight, raised by the level stage. It lives down here so that what stands
// under the campaign (the on-screen sticks) can hear it without knowing the campaign.

#include "platform/engine/event.h"

namespace klonkaro {

struct LevelEnd {
  static inline Event<> OnEnd;
};

}  // namespace klonkaro
