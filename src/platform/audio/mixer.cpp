/*
 * Keeps a list of voices, each a clip with a fractional read position, and adds them into the
 * output block by block. Play appends a voice and hands out its id; the other calls look voices up
 * by id and do nothing when it is gone. Mix is what moves positions forward and drops finished
 * one-shots.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace klonkaro {

namespace {
float Volume(float v) {
  return std::isfinite(v) ? mathf::Clamp01(v) : 0.0f;
}
}  // namespace

Mixer::Mixer(int sampleRate, int channels)
    : sampleRate_(std::max(sampleRate, 1)), channels_(std::max(channels, 1)) {}

Mixer::VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
  if (voices_.size() >= kMaxVoices) {
    // Voices are appended and erased in order, so the first one that does not loop is the oldest.
    // With 48 looping voices nothing gives way and the new one is refused.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (oldest == voices_.end()) return 0;
    voices_.erase(oldest);
  }
  voices_.push_back({nextId_, std::move(clip), 0.0, Volume(volume), loop});
  return nextId_++;
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

void Mixer::Stop(VoiceId id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::StopAll() {
  voices_.clear();
}

bool Mixer::IsPlaying(VoiceId id) const {
  return id != 0 && std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void Mixer::SetVolume(VoiceId id, float volume) {
  if (Voice* v = Find(id)) v->volume = Volume(volume);
}

void Mixer::SetLoop(VoiceId id, bool loop) {
  if (Voice* v = Find(id)) v->loop = loop;
}

void Mixer::SetMasterVolume(float volume) {
  master_ = Volume(volume);
}

void Mixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  const size_t total = static_cast<size_t>(frames) * static_cast<size_t>(channels_);
  std::fill(out, out + total, 0.0f);
  if (paused_) return;
  const float gain = muted_ ? 0.0f : master_;
  for (Voice& v : voices_) {
    const std::vector<float>& s = v.clip->samples;
    const double length = static_cast<double>(s.size());
    // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz output advances by 0.5.
    const double step = static_cast<double>(v.clip->sampleRate) / sampleRate_;
    const float g = gain * v.volume;
    for (int f = 0; f < frames; ++f) {
      if (v.position >= length) {
        if (!v.loop) break;
        // The overshoot is kept so the loop stays in time: position 100.5 in a clip of 100 samples
        // becomes 0.5.
        v.position = std::fmod(v.position, length);
      }
      size_t i = static_cast<size_t>(v.position);
      float frac = static_cast<float>(v.position - static_cast<double>(i));
      // Past the last sample a loop blends into its first sample and a one-shot into silence.
      float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
      float sample = (s[i] + (next - s[i]) * frac) * g;
      float* frame = out + static_cast<size_t>(f) * static_cast<size_t>(channels_);
      for (int c = 0; c < channels_; ++c) frame[c] += sample;
      v.position += step;
    }
  }
  // A voice whose loop was switched off plays to its end and is dropped here like a one-shot.
  std::erase_if(voices_, [](const Voice& v) {
    return !v.loop && v.position >= static_cast<double>(v.clip->samples.size());
  });
  for (size_t i = 0; i < total; ++i) out[i] = mathf::Clamp(out[i], -1.0f, 1.0f);
}

}  // namespace klonkaro
