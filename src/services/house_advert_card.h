#pragma once
// The house advert on screen: a full-screen card promoting one of the game's modes, picked at
// random from `promotions`, with a countdown on real time (the coins screen may sit over a
// paused game). When the countdown ends the reward is earned and the close button appears;
// closing is the only way out, so no reward is ever missed or paid twice.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class GameButton;
class LabelUI;

class HouseAdvertCard final : public Component {
 public:
  float seconds = 5;
  std::vector<std::string> promotions;
  Ref<LabelUI> promotionLabel;
  Ref<LabelUI> countdownLabel;
  Ref<GameButton> closeButton;

  // onFinished runs once when the countdown ends, onClosed once when the player closes the card
  // (which then goes).
  void Begin(std::function<void()> onFinished, std::function<void()> onClosed);
  // Forgets both callbacks: their owner is going.
  void Detach();
  float remaining() const { return remaining_; }

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void ShowCountdown();
  void Close();

  float remaining_ = 0;
  std::function<void()> onFinished_, onClosed_;
};

}  // namespace klonkaro
