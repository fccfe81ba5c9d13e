#pragma once
// Opens the settings screen of the loaded scene's GameUI; sits on an object with a GameButton.

#include "platform/engine/component.h"

namespace klonkaro {

class GameButton;

class SettingsButton final : public Component {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  Ref<GameButton> button_;
};

}  // namespace klonkaro
