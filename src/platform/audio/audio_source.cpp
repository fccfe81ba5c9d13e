/*
 * Lets an object play a named clip on one main voice and any number of one-shots over it. The
 * source keeps only voice ids; the voices live in the AudioService, which may end them by itself,
 * so an id held here can be stale. Volume and loop changes are stored and also passed on to what
 * is sounding.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(AudioSource);

void AudioSource::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("clip", clip_);
  v.Field("volume", volume_);
  v.Field("loop", loop_);
  v.Field("playOnAwake", playOnAwake_);
}

AudioService& AudioSource::audio() const {
  return world().Service<AudioService>();
}

AudioService* AudioSource::existingAudio() const {
  return world().FindService<AudioService>();
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? mathf::Clamp01(volume) : 0.0f;
  if (AudioService* a = existingAudio()) {
    a->SetVolume(voice_, volume_);
    // Each one-shot keeps its own scale: at volume 0.5, a shot with scale 0.5 plays at 0.25.
    for (const OneShot& s : oneShots_) a->SetVolume(s.id, volume_ * s.scale);
  }
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioService* a = existingAudio()) a->SetLoop(voice_, loop);
}

void AudioSource::Play() {
  AudioService& a = audio();
  a.Stop(voice_);
  // An unknown name gives a null clip, for which the mixer returns id 0: the old voice is stopped
  // and nothing replaces it.
  voice_ = a.Play(a.Clip(clip_), volume_, loop_);
}

void AudioSource::Stop() {
  if (AudioService* a = existingAudio()) {
    a->Stop(voice_);
    for (const OneShot& s : oneShots_) a->Stop(s.id);
  }
  voice_ = 0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  PlayOneShot(audio().Clip(clipName), volumeScale);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  // Ended shots are dropped before a new one is added, so the list does not grow with every shot
  // ever played.
  ForgetEndedOneShots();
  float scale = std::isfinite(volumeScale) ? mathf::Clamp01(volumeScale) : 0.0f;
  // Id 0 means the mixer refused the shot, which leaves nothing to track.
  if (auto id = audio().Play(std::move(clip), volume_ * scale, false)) oneShots_.push_back({id, scale});
}

void AudioSource::ForgetEndedOneShots() {
  AudioService& a = audio();
  std::erase_if(oneShots_, [&a](const OneShot& s) { return !a.IsPlaying(s.id); });
}

bool AudioSource::isPlaying() const {
  const AudioService* a = existingAudio();
  return a && (a->IsPlaying(voice_) || std::any_of(oneShots_.begin(), oneShots_.end(),
                                                   [a](const OneShot& s) { return a->IsPlaying(s.id); }));
}

}  // namespace klonkaro
