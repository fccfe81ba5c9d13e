/*
 * Counts the fallen rivals in the stage's list of fighters and lays out the summary of a lost
 * level. The counts are static, so the result screen takes them first and passes them to Show,
 * which places the block, fills the labels and picks the cheer.
 */
#include "campaign/loss_summary.h"

#include <algorithm>

#include "campaign/level_stage.h"
#include "fighters/actor_body.h"
#include "platform/core/composite_format.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/rect_transform.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LossSummary);

void LossSummary::Reflect(Visitor& v) {
  v.Field("knockedOutLabel", knockedOutLabel);
  v.Field("attemptsLabel", attemptsLabel);
  v.Field("cheerLabel", cheerLabel);
  v.Field("cheers", cheers);
  v.Field("lineStep", lineStep);
}

// A rival knocked out shrinks away and is gone from the stage's list; the player's fighter stays.
int LossSummary::Rivals(const LevelStage& stage) {
  const ActorBody* player = stage.player();
  return static_cast<int>(std::count_if(stage.bodies().begin(), stage.bodies().end(),
                                        [player](const Ref<ActorBody>& b) { return b.get() != player; }));
}

// An entry whose fighter is gone counts as fallen, as does one still listed at 0 health or below.
// With the player, a vanished rival, one at 0 and one at 40, this gives 2 of 3 rivals.
int LossSummary::KnockedOut(const LevelStage& stage) {
  const ActorBody* player = stage.player();
  return static_cast<int>(std::count_if(
      stage.bodies().begin(), stage.bodies().end(),
      [player](const Ref<ActorBody>& b) { return !b || (b.get() != player && b->health <= 0); }));
}

const std::string& LossSummary::Cheer(int knockedOut, int rivals) const {
  static const std::string none;
  if (cheers.empty()) return none;
  // With 3 rivals, 0 down picks entry 0, 1 down entry 1 and 2 down entry 2. A lone rival left
  // unbeaten still gets entry 0, as that test comes first.
  const size_t pick = knockedOut <= 0 ? 0 : rivals - knockedOut == 1 ? 2 : 1;
  return cheers[std::min(pick, cheers.size() - 1)];
}

void LossSummary::Show(int knockedOut, int rivals, int attempts, int linesAbove) {
  if (auto* rect = GetComponent<ui::RectTransform>()) {
    const Vector2 at = rect->anchoredPosition();
    // Kept from the first call only; measuring from the current place each time would add the
    // offsets up. At a step of 88, two lines put the summary 176 units lower.
    if (!top_) top_ = at.y;
    rect->SetAnchoredPosition({at.x, *top_ - lineStep * float(std::max(linesAbove, 0))});
  }
  if (knockedOutLabel) knockedOutLabel->Show(CompositeFormat::Format("{0} / {1}", knockedOut, rivals));
  if (attemptsLabel) attemptsLabel->Show(CompositeFormat::Format("{0}", attempts));
  if (cheerLabel) cheerLabel->Show(Cheer(knockedOut, rivals));
  gameObject().SetActive(true);
}

}  // namespace klonkaro
