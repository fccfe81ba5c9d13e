/*
 * Passes the largest screen yMax among the active pieces to the current CameraBorder on every
 * update.
 */
#include "widgets/hud_band.h"

#include <algorithm>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/rect_transform.h"
#include "presentation/camera_border.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(HudBand);

void HudBand::Reflect(Visitor& v) {
  v.Field("pieces", pieces);
}

void HudBand::Update() {
  CameraBorder* border = CameraBorder::current.get();
  if (!border) return;
  // Starting from 0 gives an empty band when no piece is active; pieces ending at 40 and 95 give
  // 95.
  float bottom = 0;
  for (const Ref<ui::RectTransform>& piece : pieces)
    if (piece && piece->gameObject().activeInHierarchy())
      bottom = std::max(bottom, piece->screenRect().yMax());
  border->SetHudBand(bottom);
}

}  // namespace klonkaro
