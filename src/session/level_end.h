#pragma once
// The end of a level fight, raised by the level stage. It lives down here so that what stands
// under the campaign (the on-screen sticks) can hear it without knowing the campaign.

#include "platform/engine/event.h"

namespace klonkaro {

class LevelStage;

class LevelEnd {
  friend class LevelStage;  // the one that raises it
  static inline Event<> onEnd_;

 public:
  static inline EventSink<>& OnEnd = onEnd_;
};

}  // namespace klonkaro
