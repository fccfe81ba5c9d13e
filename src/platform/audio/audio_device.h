#pragma once
// The SDL audio device that pulls frames from a Mixer in SDL's callback (the model that works in
// the browser too: there the callback runs on the main thread). Without a device (none present,
// or SDL's audio cannot start) it stays closed: one info line is logged and nothing else changes.

#include <SDL2/SDL.h>

namespace klonkaro {

class Mixer;

class AudioDevice {
 public:
  // The rate and layout the mixer should produce when the device does not say otherwise.
  static constexpr int kPreferredRate = 48000;
  static constexpr int kChannels = 2;

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // False, logged at info level, when there is no device.
  bool Open();
  // Starts pulling from mixer; the mixer must outlive the device or be detached with Close.
  void Start(Mixer& mixer);
  void Close();

  bool open() const { return device_ != 0; }
  int sampleRate() const { return open() ? spec_.freq : kPreferredRate; }

  // Holds the device's lock while it lives; mixer calls from the game go under it.
  class Lock {
   public:
    explicit Lock(const AudioDevice& device) : device_(device.device_) {
      if (device_) SDL_LockAudioDevice(device_);
    }
    ~Lock() {
      if (device_) SDL_UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    SDL_AudioDeviceID device_;
  };

 private:
  static void Callback(void* user, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  Mixer* mixer_ = nullptr;
  bool subsystem_ = false;
};

}  // namespace klonkaro
