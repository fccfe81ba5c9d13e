#pragma once
// The sound setting: stored as "sounds_enabled" (on when absent) and applied as the master volume
// of all of the world's audio, at every scene load and at once when switched.

#include "platform/engine/component.h"
#include "session/save_manager.h"

namespace klonkaro {

class AudioManager final : public Component {
 public:
  static constexpr const char* kSoundEnabledKey = SaveManager::kSoundEnabledKey;

  bool GetSoundsEnabled() const;
  void SetSoundsEnabled(bool value);

  void Awake() override;

 private:
  void ApplyVolume(bool enabled);
};

}  // namespace klonkaro
