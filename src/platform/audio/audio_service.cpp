/*
 * Owns the clips by name and passes playback calls to the mixer under the device lock. The
 * constructor opens the device, builds the mixer at its rate, renders the clips at that same rate
 * and only then starts the callback. From there either the callback or, with no device, BeginFrame
 * moves the voices forward.
 */
#include "platform/audio/audio_service.h"

#include <cmath>

#include "platform/audio/sound_synth.h"
#include "platform/core/log.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"

namespace klonkaro {

namespace {
AudioDevice& Opened(AudioDevice& device) {
  device.Open();
  return device;
}
}  // namespace

// device_ is declared before mixer_, so it can be opened here and asked for its rate before the
// mixer is built.
AudioService::AudioService(World& world)
    : world_(world), mixer_(Opened(device_).sampleRate(), AudioDevice::kChannels) {
  Content& content = world.Service<Content>();
  if (content.Exists("sounds")) {
    for (auto& [name, clip] :
         SoundSynth::Render(content.ReadText("sounds.json"), "sounds.json", mixer_.sampleRate())) {
      clips_[name] = std::move(clip);
    }
  }
  device_.Start(mixer_);
}

AudioService::~AudioService() {
  // Members are destroyed in reverse order, mixer_ before device_, so without this call the
  // callback could still pull from a dead mixer.
  device_.Close();
}

std::shared_ptr<const AudioClip> AudioService::Clip(std::string_view name) const {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (reported_.insert(std::string(name)).second)
    Log::Error("Audio: no sound named '" + std::string(name) + "'");
  return nullptr;
}

void AudioService::AddClip(std::shared_ptr<const AudioClip> clip) {
  // std::move is only a cast: clip->name is read before the assignment takes the pointer over. A
  // clip of the same name is replaced, while voices already playing it hold their own pointer to
  // the old one.
  if (clip) clips_[clip->name] = std::move(clip);
}

AudioService::VoiceId AudioService::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  AudioDevice::Lock lock(device_);
  return mixer_.Play(std::move(clip), volume, loop);
}

void AudioService::Stop(VoiceId id) {
  AudioDevice::Lock lock(device_);
  mixer_.Stop(id);
}

void AudioService::StopAll() {
  AudioDevice::Lock lock(device_);
  mixer_.StopAll();
}

bool AudioService::IsPlaying(VoiceId id) const {
  AudioDevice::Lock lock(device_);
  return mixer_.IsPlaying(id);
}

void AudioService::SetVolume(VoiceId id, float volume) {
  AudioDevice::Lock lock(device_);
  mixer_.SetVolume(id, volume);
}

void AudioService::SetLoop(VoiceId id, bool loop) {
  AudioDevice::Lock lock(device_);
  mixer_.SetLoop(id, loop);
}

void AudioService::SetMasterVolume(float volume) {
  AudioDevice::Lock lock(device_);
  mixer_.SetMasterVolume(volume);
}

float AudioService::masterVolume() const {
  AudioDevice::Lock lock(device_);
  return mixer_.masterVolume();
}

void AudioService::SetMuted(bool muted) {
  AudioDevice::Lock lock(device_);
  mixer_.SetMuted(muted);
}

bool AudioService::muted() const {
  AudioDevice::Lock lock(device_);
  return mixer_.muted();
}

void AudioService::SetPaused(bool paused) {
  AudioDevice::Lock lock(device_);
  mixer_.SetPaused(paused);
}

bool AudioService::paused() const {
  AudioDevice::Lock lock(device_);
  return mixer_.paused();
}

void AudioService::BeginFrame() {
  // An open device mixes in its callback; mixing here too would advance the voices twice.
  if (device_.open()) return;
  pendingFrames_ += world_.time().unscaledDeltaTime * static_cast<double>(mixer_.sampleRate());
  const int frames = static_cast<int>(std::floor(pendingFrames_));
  if (frames <= 0) return;
  // The fraction is carried over: at 48000 Hz and 144 frames a second each frame owes 333.33, so
  // 333 are mixed and about every third time 334.
  pendingFrames_ -= frames;
  scratch_.resize(static_cast<size_t>(frames) * static_cast<size_t>(mixer_.channels()));
  mixer_.Mix(scratch_.data(), frames);
}

}  // namespace klonkaro
