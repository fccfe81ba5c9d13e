/*
 * Passes each change of the paused state to the world's time and the audio callback; setting the
 * same state twice does nothing.
 */
#include "platform/app/focus_pause.h"

#include "platform/engine/world.h"

namespace klonkaro {

FocusPause::FocusPause(World& world, std::function<void(bool)> pauseAudio)
    : world_(world), pauseAudio_(std::move(pauseAudio)) {}

void FocusPause::Set(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  world_.time().held = paused;
  if (pauseAudio_) pauseAudio_(paused);
}

}  // namespace klonkaro
