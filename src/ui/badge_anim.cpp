/*
 * Loops a scale animation for as long as the badge is enabled: Wobble chains three tweens and the
 * last one calls Wobble again. OnDisable breaks the loop by killing the running tween.
 */
#include "ui/badge_anim.h"

#include "platform/core/random.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(BadgeAnim);

void BadgeAnim::OnEnable() {
  Tween::Kill(transform());
  // Disabling can stop the badge in mid-squash, so it starts again from its full size.
  transform().SetLocalScale({1, 1, 1});
  Wobble();
}

void BadgeAnim::OnDisable() {
  Tween::Kill(transform());
}

// Depth stays 1: a flat scale would leave the marker's matrix without an inverse.
void BadgeAnim::Wobble() {
  Transform& t = transform();
  // One round lasts 0.75 s plus the random delay, which also keeps several badges out of step.
  Tween::Scale(t, Vector3{1.1f, 0.9f, 1}, kStepSeconds)
      .SetDelay(Random::Range(0.0f, 1.0f))
      .SetEase(Ease::InOutQuad)
      .SetRealtime()
      .OnComplete([this, &t] {
        Tween::Scale(t, Vector3{0.9f, 1.1f, 1}, kStepSeconds)
            .SetEase(Ease::InOutQuad)
            .SetRealtime()
            .OnComplete([this, &t] {
              Tween::Scale(t, Vector3{1, 1, 1}, kStepSeconds)
                  .SetEase(Ease::InOutQuad)
                  .SetRealtime()
                  .OnComplete([this] { Wobble(); });
            });
      });
}

}  // namespace klonkaro
