/*
 * Caches the saved vibration setting on Awake and lets a pop through only if it is on and the
 * device can vibrate.
 */
#include "feedback/vibro_manager.h"

#include "platform/app/app.h"
#include "platform/engine/component_registry.h"
#include "platform/services/haptics/device_haptics.h"
#include "session/game.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(VibroManager);

void VibroManager::Awake() {
  isVibroEnabled_ = SaveManager::LoadBool(kVibroEnabledKey, true);
  Game::vibro = this;
  // The flag outlives the scene, so a later manager skips the device setup.
  if (!isInited) {
    DeviceHaptics::current().Initialise();
    isInited = true;
  }
}

bool VibroManager::isVibroAvailable() const {
  return !App::dev() && DeviceHaptics::current().HasVibrator();
}

void VibroManager::SetVibroEnabled(bool value) {
  // Save and cached copy change together, as PlayLite reads only the copy.
  SaveManager::SaveBool(kVibroEnabledKey, value);
  isVibroEnabled_ = value;
}

void VibroManager::PlayLite() {
  if (isVibroEnabled_ && isVibroAvailable()) DeviceHaptics::current().Pop();
}

void VibroManager::PlayMedium() {
  PlayLite();
}

}  // namespace klonkaro
