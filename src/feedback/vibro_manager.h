#pragma once
// The vibration setting, stored as "vibro_enabled" (on when absent), and the short haptic taps
// that buttons and hits ask for. The device's haptics are set up once per process, although a
// manager comes with every scene load. Under --dev (the development environment) nothing ever
// vibrates and the setting is not offered.

#include "platform/engine/component.h"
#include "session/save_manager.h"
#include "session/session.h"

namespace klonkaro {

class VibroManager final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    bool isInited = false;
  };

 public:
  static constexpr const char* kVibroEnabledKey = SaveManager::kVibroEnabledKey;
  static inline bool& isInited = Session::Of<Kept>().isInited;

  bool IsVibroEnabled() const { return isVibroEnabled_; }
  // Whether vibration can be felt at all, whatever the setting.
  bool isVibroAvailable() const;
  void SetVibroEnabled(bool value);

  // One short pop when enabled and available; both taps feel the same.
  void PlayLite();
  void PlayMedium();

  void Awake() override;

 private:
  bool isVibroEnabled_ = true;
};

}  // namespace klonkaro
