/*
 * Merges the hit events of its child borders into one without arguments, so listeners do not learn
 * which body or side was involved.
 */
#include "survival/stage_borders.h"

#include "platform/engine/component_registry.h"
#include "survival/stage_border.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(StageBorders);

void StageBorders::Start() {
  for (StageBorder* border : gameObject().GetComponentsInChildren<StageBorder>(true)) {
    borders.emplace_back(border);
    hits_.push_back(border->OnHit.Subscribe([this](ActorBody&, int) { onHit_.Raise(); }));
  }
}

void StageBorders::OnDestroy() {
  hits_.clear();
}

}  // namespace klonkaro
