#pragma once
// A hidden button for recordings: the tenth click on it takes the main menu off the screen.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class CheatButton final : public Component {
 public:
  static constexpr int kClicks = 10;

  void Awake() override;

 private:
  void Clicked();

  int count_ = 0;
  Subscription click_;
};

}  // namespace klonkaro
