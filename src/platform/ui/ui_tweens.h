#pragma once
// Value animations of UI properties, as the generic Tween::To with the property's getter and
// setter; they start on game time like any tween (SetRealtime on the result for real time).

#include "platform/core/vector2.h"
#include "platform/tween/tween.h"

namespace klonkaro::ui {

class CanvasGroup;
class RectTransform;

Tween FadeAlpha(CanvasGroup& group, float to, float duration);
Tween MoveAnchored(RectTransform& rt, Vector2 to, float duration);
// The anchored Y alone, so a horizontal layout of the same rectangle is left alone.
Tween MoveAnchoredY(RectTransform& rt, float y, float duration);

}  // namespace klonkaro::ui
