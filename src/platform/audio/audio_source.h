#pragma once
// Plays sounds of the world's AudioService from an object. Fields from content: "clip" (a sound's
// name), "volume" (0..1), "loop", "playOnAwake" (plays each time the source is enabled).
// isPlaying covers the clip and the one-shots still sounding; Stop and disabling the source
// silence both. Changing the volume changes what is playing.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/engine/component.h"

namespace klonkaro {

class AudioSource final : public Component {
 public:
  void Reflect(Visitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  const std::string& clip() const { return clip_; }
  void SetClip(std::string name) { clip_ = std::move(name); }
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Restarts the clip (one voice per source).
  void Play();
  void Stop();
  // Another voice over whatever plays, at volume times volumeScale; never loops.
  void PlayOneShot(std::string_view clipName, float volumeScale = 1);
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  bool isPlaying() const;

 private:
  struct OneShot {
    AudioService::VoiceId id;
    float scale;
  };
  AudioService& audio() const;
  // Stopping and querying never start the audio (a world tearing down may have none).
  AudioService* existingAudio() const;
  void ForgetEndedOneShots();

  std::string clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;
  AudioService::VoiceId voice_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace klonkaro
