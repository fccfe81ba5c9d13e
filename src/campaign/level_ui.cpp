/*
 * Draws the state handed to one level tile and reports taps on it. LevelsGrid copies a tile, sets
 * its lock, type and selection marker, then calls Show, which stores the index and makes the tile
 * visible. A tap goes to whichever LevelPackUI the world holds at that moment, with the stored
 * index.
 */
#include "campaign/level_ui.h"

#include "campaign/chapter_header.h"
#include "campaign/level_pack_ui.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LevelUI);

namespace {
// A view left unset in the content is skipped, so a tile may lack any of its badges.
void SetShown(const Ref<GameObject>& view, bool shown) {
  if (view) view->SetActive(shown);
}
}  // namespace

void LevelUI::Reflect(Visitor& v) {
  v.Field("levelLabel", levelLabel);
  v.Field("timeLabel", timeLabel);
  v.Field("background", background);
  v.Field("played", played);
  v.Field("completed", completed);
  v.Field("mastered", mastered);
  v.Field("button", button);
  v.Field("locked", locked);
  v.Field("bossView", bossView);
  v.Field("bonusView", bonusView);
  v.Field("current", current);
  v.Field("chapter", chapter);
}

void LevelUI::Start() {
  if (button) click_ = button->onClick.Subscribe([this] { Select(); });
}

void LevelUI::Select() {
  if (auto* menu = world().FindObjectOfType<LevelPackUI>()) menu->SelectLevel(levelIndex_);
}

// The index counts from zero and the label from one, so index 0 reads "1". A player time above 0
// is what marks the level as completed.
void LevelUI::Show(const LevelPack::Level& level, int index) {
  levelIndex_ = index;
  if (levelLabel) levelLabel->Show(std::to_string(index + 1));
  if (timeLabel) timeLabel->gameObject().SetActive(false);
  SetShown(played, level.PlayedTimes() > 0);
  SetShown(completed, level.PlayerTimer() > 0);
  SetShown(mastered, level.IsMastered());
  // Needed because copies are made from a sample that the grid hides at its start.
  gameObject().SetActive(true);
}

void LevelUI::SetCurrent(bool isCurrent) {
  SetShown(current, isCurrent);
}

void LevelUI::SetLocked(bool isLocked) {
  if (button) button->interactable = !isLocked;
  SetShown(locked, isLocked);
}

void LevelUI::SetType(bool isBoss, bool isBonus) {
  SetShown(bossView, isBoss);
  SetShown(bonusView, isBonus);
}

}  // namespace klonkaro
