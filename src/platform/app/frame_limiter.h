#pragma once
// Holds frames to the target frame rate when nothing else paces them. With vsync the present
// already waits for the display, so the limiter never sleeps then.

#include <functional>

#include "platform/engine/clock.h"

namespace klonkaro {

class FrameLimiter {
 public:
  using Sleep = std::function<void(double seconds)>;

  explicit FrameLimiter(Clock& clock, Sleep sleep = nullptr);

  // Call once a frame, after presenting. targetFps <= 0 runs unlimited.
  void EndFrame(int targetFps, bool vsync);

 private:
  Clock& clock_;
  Sleep sleep_;
  double next_ = 0;  // when the next frame may start
  bool started_ = false;
};

}  // namespace klonkaro
