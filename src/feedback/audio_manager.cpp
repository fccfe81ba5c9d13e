/*
 * Keeps no copy of the sound setting: a query reads the save, while Awake and a switch also pass
 * the value to the audio service as a master volume of 1 or 0.
 */
#include "feedback/audio_manager.h"

#include "platform/audio/audio_service.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/world.h"
#include "session/game.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(AudioManager);

void AudioManager::Awake() {
  Game::audio = this;
  ApplyVolume(GetSoundsEnabled());
}

bool AudioManager::GetSoundsEnabled() const {
  return SaveManager::LoadBool(kSoundEnabledKey, true);
}

void AudioManager::SetSoundsEnabled(bool value) {
  SaveManager::SaveBool(kSoundEnabledKey, value);
  ApplyVolume(value);
}

void AudioManager::ApplyVolume(bool enabled) {
  world().Service<AudioService>().SetMasterVolume(enabled ? 1.0f : 0.0f);
}

}  // namespace klonkaro
