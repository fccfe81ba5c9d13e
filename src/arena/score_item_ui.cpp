/*
 * Drives the look of one score pip: the fill is either switched at once or popped in by a tween,
 * and the colour is applied to the listed images separately.
 */
#include "arena/score_item_ui.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ScoreItemUI);

void ScoreItemUI::Reflect(Visitor& v) {
  v.Field("fill", fill);
  v.Field("colorTargets", colorTargets);
}

void ScoreItemUI::SetFill(bool value) {
  if (fill) fill->SetActive(value);
}

void ScoreItemUI::Colorize(Color color) {
  for (const Ref<ui::Image>& image : colorTargets)
    if (image) image->color = color;
}

void ScoreItemUI::ShowFill() {
  if (!fill) return;
  Transform& t = fill->transform();
  // Set to zero before the fill is activated, so that it grows from nothing instead of appearing
  // at its old size first.
  t.SetLocalScale(Vector3::zero());
  Tween::Scale(t, 1.0f, 2).SetEase(Ease::OutElastic).SetRealtime();
  fill->SetActive(true);
}

}  // namespace klonkaro
