/*
 * Each tween reads and writes the live component through lambdas that hold it by reference, so
 * changes show on it directly.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace klonkaro::ui {

Tween FadeAlpha(CanvasGroup& group, float to, float duration) {
  return Tween::To<float>(
      group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, to, duration);
}

Tween MoveAnchored(RectTransform& rt, Vector2 to, float duration) {
  return Tween::To<Vector2>(
      rt, [&rt] { return rt.anchoredPosition(); }, [&rt](Vector2 p) { rt.SetAnchoredPosition(p); }, to,
      duration);
}

Tween MoveAnchoredY(RectTransform& rt, float y, float duration) {
  return Tween::To<float>(
      rt, [&rt] { return rt.anchoredPosition().y; },
      [&rt](float v) {
        // X is read again at every step, so a change made to it during the tween survives.
        rt.SetAnchoredPosition({rt.anchoredPosition().x, v});
      },
      y, duration);
}

}  // namespace klonkaro::ui
