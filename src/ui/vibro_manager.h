#pragma once
// Haptic feedback. For now only the light tap buttons ask for; the settings, the vibration
// switch and the device layer come with the settings screen.

#include "platform/engine/component.h"

namespace klonkaro {

class VibroManager final : public Component {
 public:
  void PlayLite() {}
  void Awake() override;
};

}  // namespace klonkaro
