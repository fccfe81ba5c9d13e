#pragma once
// Makes a shown badge wobble: a squash and a stretch of a quarter second each, back to its size,
// then again after a random pause of up to a second, on real time (menus sit over a paused game).

#include "platform/engine/component.h"

namespace klonkaro {

class BadgeAnim final : public Component {
 public:
  static constexpr float kStepSeconds = 0.25f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Wobble();
};

}  // namespace klonkaro
