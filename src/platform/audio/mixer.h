#pragma once
// Sums the playing voices into interleaved float frames. Not thread-safe: the audio device calls
// Mix from its callback under the device lock, and every other call is made under that lock too
// (AudioService does both).
//
// Voices play mono clips on every output channel, resampled (linearly) when the clip's rate is
// not the output's. A one-shot voice ends by itself; a looping one plays until stopped. Volumes are
// clamped to 0..1; the sum is clamped to -1..1. Muted: voices go on, silently. Paused: silence, and
// voices hold their place until resumed. Voice ids are never reused, so a stale id is harmless.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace klonkaro {

class Mixer {
 public:
  using VoiceId = uint64_t;  // 0: no voice
  // Beyond this many voices, a new one replaces the oldest one-shot (or is refused).
  static constexpr size_t kMaxVoices = 48;

  Mixer(int sampleRate, int channels);

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }

  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  void Stop(VoiceId id);
  void StopAll();
  bool IsPlaying(VoiceId id) const;
  void SetVolume(VoiceId id, float volume);
  void SetLoop(VoiceId id, bool loop);
  size_t voiceCount() const { return voices_.size(); }

  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }
  void SetMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // Overwrites frames * channels floats.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    double position;  // in clip samples
    float volume;
    bool loop;
  };
  Voice* Find(VoiceId id);

  int sampleRate_, channels_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  float master_ = 1;
  bool muted_ = false, paused_ = false;
};

}  // namespace klonkaro
