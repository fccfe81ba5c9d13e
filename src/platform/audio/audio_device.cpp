/*
 * Opens SDL's audio output and feeds it from a Mixer. Open settles the rate, Start hands over the
 * mixer and unpauses, and SDL then calls Callback for each block until Close. The mixer pointer is
 * shared with that callback, so Start sets it under the device lock.
 */
#include "platform/audio/audio_device.h"

#include <cstring>
#include <string>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"

namespace klonkaro {

AudioDevice::~AudioDevice() {
  Close();
}

bool AudioDevice::Open() {
  if (open()) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + "), playing silently");
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kPreferredRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;  // about 21 ms: short enough for hits, long enough for a browser's main thread
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  // Only the rate may differ from the request, so Callback can count on float stereo; spec_
  // receives the rate obtained.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + "), playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return false;
  }
  return true;
}

void AudioDevice::Start(Mixer& mixer) {
  if (!open()) return;
  {
    Lock lock(*this);
    mixer_ = &mixer;
  }
  SDL_PauseAudioDevice(device_, 0);
}

// Closing the device ends the callback, so mixer_ can then be cleared without the lock. A second
// call does nothing more.
void AudioDevice::Close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  mixer_ = nullptr;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void AudioDevice::Callback(void* user, Uint8* stream, int bytes) {
  auto* self = static_cast<AudioDevice*>(user);
  // With two 4-byte floats per frame, 8192 bytes are 1024 frames.
  int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
  if (self->mixer_) {
    self->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
  } else {
    std::memset(stream, 0, static_cast<size_t>(bytes));
  }
}

}  // namespace klonkaro
