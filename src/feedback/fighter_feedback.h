#pragma once
// How fights feel beyond the fighters themselves, wired to the fighters' events: a haptic tap for
// every damage, a slow motion for every punch on a standing body (short and mild on a pinned
// one) and for every touch of the hub's ball, and the knocked-out figure's fade, its outline
// gone. One sits in every scene with fighters.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class FighterFeedback final : public Component {
 public:
  void Awake() override;

 private:
  static void Slomo(float realDuration, float scale);

  Subscription onDamage_, onPunch_, onBallHit_, onKnockoutShown_;
};

}  // namespace klonkaro
