/*
 * Resizes its own rectangle to the minimum or preferred size that LayoutRebuilder reports, each
 * axis on its own.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/engine/reflect.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::RefreshLayout(bool) {
  auto* rect = RectTransform::Of(gameObject());
  if (!rect) return;
  Vector2 size = rect->rect().size(), wanted = size;
  const FitMode fits[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    // wanted starts as the current size, so a skipped axis keeps its length.
    if (fits[axis] == FitMode::kUnconstrained) continue;
    LayoutSizes s = LayoutRebuilder::SizesOf(*rect, axis);
    (axis == 0 ? wanted.x : wanted.y) = fits[axis] == FitMode::kMinSize ? s.min : s.preferred;
  }
  // Writes only a real difference, so a rectangle that already fits is not touched on later
  // refreshes.
  if (!(wanted == size)) rect->SetSize(wanted);
}

void ContentSizeFitter::Reflect(Visitor& v) {
  LayoutController::Reflect(v);
  v.Field("horizontalFit", horizontalFit);
  v.Field("verticalFit", verticalFit);
}

}  // namespace klonkaro::ui
