#include "platform/app/frame_limiter.h"

#include <chrono>
#include <thread>

namespace klonkaro {

FrameLimiter::FrameLimiter(Clock& clock, Sleep sleep) : clock_(clock), sleep_(std::move(sleep)) {
  if (!sleep_) sleep_ = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
}

void FrameLimiter::EndFrame(int targetFps, bool vsync) {
  double now = clock_.Now();
  if (vsync || targetFps <= 0 || !started_) {
    started_ = true;
    next_ = now;
    return;
  }
  double period = 1.0 / targetFps;
  next_ += period;
  // A frame that ran long starts the schedule again rather than rushing to catch up.
  if (next_ < now - period) next_ = now;
  if (next_ > now) sleep_(next_ - now);
}

}  // namespace klonkaro
