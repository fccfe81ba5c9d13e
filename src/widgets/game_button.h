#pragma once
// Every button of the game: a light haptic tap, its click sound, then its action.

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class AudioSource;
namespace ui {
class Button;
}

class GameButton final : public Component {
 public:
  bool isVibro = true;
  Ref<AudioSource> sfx;
  std::function<void()> action;  // set by the button's owner

  void HandleButton();

  void Start() override;
  void OnDestroy() override;
  void Reflect(Visitor& v) override;

 private:
  Ref<ui::Button> button_;
  Subscription click_;
};

}  // namespace klonkaro
