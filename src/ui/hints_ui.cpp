/*
 * Hides the level hints at start, pops in the one whose position equals the routed level index
 * unless stage mode is selected, and hides them again when the level ends. The title hint stays
 * outside that cycle: it comes in only through ShowTitleHint.
 */
#include "ui/hints_ui.h"

#include <string>

#include "campaign/level_stage.h"
#include "platform/core/log.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "session/game.h"
#include "session/routing_state.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(HintsUI);

void HintsUI::Reflect(Visitor& v) {
  v.Field("hints", hints);
  v.Field("titleHint", titleHint);
}

void HintsUI::Start() {
  for (const Ref<GameObject>& hint : hints)
    if (hint) hint->SetActive(false);
  const RoutingState& routing = RoutingState::Get();
  if (!routing.IsStageModeSelected()) {
    const int index = routing.levelIndex;
    // An index outside the list, such as -1 or 5 with five hints, shows nothing.
    if (index >= 0 && index < static_cast<int>(hints.size()) && hints[index]) PopIn(*hints[index]);
    Log::Info("hint True && " + std::to_string(index));
  }
  levelEnd_ = LevelStage::OnEnd.Subscribe([this] { HandleResult(); });
}

void HintsUI::HandleResult() {
  for (const Ref<GameObject>& hint : hints)
    if (hint) hint->SetActive(false);
}

void HintsUI::ShowTitleHint() {
  if (titleHint) PopIn(*titleHint);
}

void HintsUI::PopIn(GameObject& hint) {
  Transform& t = hint.transform();
  // A tween still running on this transform would fight the new one over its scale.
  Tween::Kill(t);
  t.SetLocalScale({0, 0, 0});
  Tween::Scale(t, Vector3{1, 1, 1}, 0.5f).SetEase(Ease::OutBack);
  hint.SetActive(true);
}

}  // namespace klonkaro
