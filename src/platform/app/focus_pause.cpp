#include "platform/app/focus_pause.h"

#include "platform/engine/world.h"

namespace klonkaro {

FocusPause::FocusPause(World& world, std::function<void(bool)> pauseAudio)
    : world_(world), pauseAudio_(std::move(pauseAudio)) {}

void FocusPause::Set(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  float& scale = world_.time().timeScale;
  if (paused) {
    gameTimeScale_ = scale;
    scale = 0;
  } else {
    if (scale != 0) gameTimeScale_ = scale;
    scale = gameTimeScale_;
  }
  if (pauseAudio_) pauseAudio_(paused);
}

void FocusPause::Hold() {
  if (!paused_) return;
  float& scale = world_.time().timeScale;
  if (scale != 0) gameTimeScale_ = scale;
  scale = 0;
}

}  // namespace klonkaro
