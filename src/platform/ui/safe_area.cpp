/*
 * Stretches the rectangle over the safe area by writing the area's edges as anchor fractions of
 * the screen.
 */
#include "platform/ui/safe_area.h"

#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(SafeArea);

void SafeArea::RefreshLayout(bool) {
  RectTransform* rect = RectTransform::Of(gameObject());
  auto& ui = world().Service<UiSystem>();
  const Vector2 screen = ui.screenSize();
  if (!rect || screen.x <= 0 || screen.y <= 0) return;
  const Rect safe = ui.safeArea();
  // Anchors are y up; the safe area is in pixels, y down.
  const Vector2 lo{safe.x / screen.x, 1 - safe.yMax() / screen.y};
  // On a screen 2000 high, a safe area from y 100 to 1950 gives anchors 0.025 and 0.95.
  const Vector2 hi{safe.xMax() / screen.x, 1 - safe.y / screen.y};
  // Each setter marks the placement stale, so unchanged values are not written again.
  if (!(rect->anchorMin() == lo)) rect->SetAnchorMin(lo);
  if (!(rect->anchorMax() == hi)) rect->SetAnchorMax(hi);
  if (!(rect->sizeDelta() == Vector2{})) rect->SetSizeDelta({});
  if (!(rect->anchoredPosition() == Vector2{})) rect->SetAnchoredPosition({});
}

}  // namespace klonkaro::ui
