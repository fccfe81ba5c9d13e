/*
 * Fills a bar and a label from the campaign records each time the widget starts or is enabled
 * again. ApplyProgress takes the pack and the save manager, picks one of three measures from the
 * two flags and writes the same share to both views. If the pack or the save manager is absent,
 * the views keep what they showed.
 */
#include "campaign/level_pack_progress.h"

#include <algorithm>

#include "campaign/game_utils.h"
#include "campaign/level_pack.h"
#include "platform/core/composite_format.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/image.h"
#include "session/game.h"
#include "session/save_manager.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LevelPackProgress);

void LevelPackProgress::Reflect(Visitor& v) {
  v.Field("progressLabel", progressLabel);
  v.Field("progressBar", progressBar);
  v.Field("isMasteredLevels", isMasteredLevels);
  v.Field("isTotal", isTotal);
}

void LevelPackProgress::Start() {
  inited_ = true;
  ApplyProgress();
}

void LevelPackProgress::OnEnable() {
  // An enable before Start does nothing, as Start applies the progress itself.
  if (inited_) ApplyProgress();
}

void LevelPackProgress::ApplyProgress() {
  LevelPack* pack = LevelPack::current.get();
  if (!pack || !Game::save) return;
  const auto& levels = pack->levels;
  const int total = static_cast<int>(levels.size());
  // An empty pack would make the divisions below divide by zero.
  if (total == 0) return;
  // A stored count past the pack (an edited store) reads as the whole pack.
  const int completed = std::clamp(Game::save->CompletedLevels(), 0, total);
  float fill = 0;
  // isTotal takes precedence over isMasteredLevels. With 24 levels, 10 completed and 2 of them
  // mastered, the fill is 12 / 48, shown as 25.0%.
  if (isTotal) {
    int mastered = 0;
    for (int i = 0; i < completed; ++i) mastered += levels[i].IsMastered() ? 1 : 0;
    fill = static_cast<float>(completed + mastered) / static_cast<float>(2 * total);
    if (progressLabel) progressLabel->Show(CompositeFormat::Format("{0:F1}%", fill * 100));
  } else {
    const int value = isMasteredLevels ? static_cast<int>(GameUtils::GetMasteredLevelsCount()) : completed;
    fill = static_cast<float>(value) / static_cast<float>(total);
    if (progressLabel) progressLabel->Show(CompositeFormat::Format("{0}/{1}", value, total));
  }
  if (progressBar) progressBar->fillAmount = fill;
}

}  // namespace klonkaro
