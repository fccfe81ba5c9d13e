#pragma once
// The world's sound: the SDL device, the mixer and the clips rendered from assets/sounds.json at
// start-up (when the world's content has that file). Every call takes the device's lock, so game
// code never races the audio callback.
//
// With no device the game runs exactly the same, silently: BeginFrame then advances the mixer by
// the real frame time itself, so one-shots still end and isPlaying reads as it would with sound.
//
// The app calls SetPaused(true) when the window loses focus or the page is hidden, and
// SetPaused(false) when it comes back; voices resume where they were.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"
#include "platform/engine/world_service.h"

namespace klonkaro {

class World;

class AudioService final : public WorldService {
 public:
  using VoiceId = Mixer::VoiceId;

  explicit AudioService(World& world);
  ~AudioService() override;

  bool deviceOpen() const { return device_.open(); }
  int sampleRate() const { return mixer_.sampleRate(); }

  // Null for an unknown name, reported once per name at error level.
  std::shared_ptr<const AudioClip> Clip(std::string_view name) const;
  void AddClip(std::shared_ptr<const AudioClip> clip);

  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1, bool loop = false);
  void Stop(VoiceId id);
  void StopAll();
  bool IsPlaying(VoiceId id) const;
  void SetVolume(VoiceId id, float volume);
  void SetLoop(VoiceId id, bool loop);

  void SetMasterVolume(float volume);
  float masterVolume() const;
  void SetMuted(bool muted);
  bool muted() const;
  void SetPaused(bool paused);
  bool paused() const;

  void BeginFrame() override;

 private:
  World& world_;
  // The device is closed before the mixer it pulls from is destroyed.
  AudioDevice device_;
  Mixer mixer_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  mutable std::set<std::string, std::less<>> reported_;
  std::vector<float> scratch_;
  double pendingFrames_ = 0;
};

}  // namespace klonkaro
