/*
 * Builds the level menu once from two sample objects and then keeps one level selected. Start runs
 * Build, which creates headers and tiles, waits a frame, lays out the list and hands over to
 * ApplyState. ApplyState chooses the first selection, and SelectLevel updates the tiles, the
 * chapter highlight, the scroll position and the level details. selectedIndex_ outlives hiding the
 * menu and is also the index the continue button loads.
 */
#include "campaign/level_pack_ui.h"

#include <algorithm>

#include "campaign/chapter_header.h"
#include "campaign/level_pack.h"
#include "campaign/level_ui.h"
#include "campaign/levels_grid.h"
#include "campaign/time_view.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "session/game.h"
#include "session/game_shell.h"
#include "session/save_manager.h"
#include "widgets/game_button.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LevelPackUI);

namespace {
void SetShown(const Ref<GameObject>& view, bool shown) {
  if (view) view->SetActive(shown);
}

void Rebuild(Transform* t) {
  if (!t) return;
  if (auto* rect = ui::RectTransform::Of(t->gameObject()))
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

const std::vector<LevelPack::Level>* PackLevels() {
  LevelPack* pack = LevelPack::current.get();
  return pack ? &pack->levels : nullptr;
}
}  // namespace

void LevelPackUI::Reflect(Visitor& v) {
  v.Field("headerSample", headerSample);
  v.Field("gridSample", gridSample);
  v.Field("continueButton", continueButton);
  v.Field("levelLabel", levelLabel);
  v.Field("bestTimeLabel", bestTimeLabel);
  v.Field("masterTimeLabel", masterTimeLabel);
  v.Field("playedView", playedView);
  v.Field("completedView", completedView);
  v.Field("masteredView", masteredView);
  v.Field("levelsScroll", levelsScroll);
}

void LevelPackUI::Start() {
  StartRoutine(Build());
}

void LevelPackUI::OnEnable() {
  // Until Build has finished there is nothing to select, and Build calls ApplyState itself. Later
  // enables refresh the times and badges, which a fight may have changed.
  if (inited_) ApplyState();
}

void LevelPackUI::OnDestroy() {
  // The action captures this, so the button must not keep it after the menu is destroyed.
  if (continueButton) continueButton->action = nullptr;
}

// A level with a chapter name opens a new header and grid, and the levels after it go into that
// grid until the next name. The samples are the source of every copy, so they are hidden after the
// loop; the copies are activated one by one and do not depend on the samples being active.
Routine LevelPackUI::Build() {
  const auto* pack = PackLevels();
  if (!pack || !headerSample || !gridSample) co_return;
  Transform* listContent = headerSample->transform().parent();
  Ref<LevelsGrid> grid;
  Ref<ChapterHeader> header;
  for (int i = 0; i < static_cast<int>(pack->size()); ++i) {
    const LevelPack::Level& level = (*pack)[i];
    if (!level.chapterName.empty()) {
      if (grid) Rebuild(&grid->transform());
      header = world().Instantiate(headerSample->gameObject(), listContent).GetComponent<ChapterHeader>();
      header->gameObject().SetActive(true);
      header->Show(level.chapterName);
      headers.push_back(header);
      grid = world()
                 .Instantiate(gridSample->gameObject(), gridSample->transform().parent())
                 .GetComponent<LevelsGrid>();
      grid->gameObject().SetActive(true);
    }
    // A pack whose first level opens no chapter has nowhere to put its tiles.
    if (!grid) continue;
    if (LevelUI* tile = grid->AddLevel(level, i)) {
      tile->chapter = header;
      levels.emplace_back(tile);
    }
  }
  headerSample->gameObject().SetActive(false);
  gridSample->gameObject().SetActive(false);
  co_await NextFrame{};
  // ApplyState measures where the selected tile lies, so the list has to be laid out before it
  // runs.
  Rebuild(listContent);
  inited_ = true;
  if (continueButton) continueButton->action = [this] { ContinueGame(); };
  ApplyState();
}

void LevelPackUI::ApplyState() {
  // With no tiles the clamp below would get an upper bound of -1, under its lower bound, which
  // std::clamp does not allow.
  if (levels.empty()) return;
  if (selectedIndex_ < 0) {
    // The completed count doubles as the index of the next level: 5 completed selects index 5, the
    // sixth level. With all completed, the last one is selected.
    const int completed = Game::save ? Game::save->CompletedLevels() : 0;
    selectedIndex_ = std::clamp(completed, 0, static_cast<int>(levels.size()) - 1);
  }
  SelectLevel(selectedIndex_);
}

float LevelPackUI::ScrollTarget(float y, float h, float H) {
  if (H - h <= 0) return 1;  // everything fits: the list rests at the top
  // The share of the hidden length to scroll down. With h 400 and H 1000, y -500 gives 0.5 and so
  // position 0.5; y -100 gives a negative share and rests at the top, 1; y -950 gives 1.25, cut to
  // 1, and rests at the bottom, 0.
  const float t = (-0.5f * h - y) / (H - h);
  return t < 0 ? 1 : 1 - std::min(t, 1.0f);
}

float LevelPackUI::ScrollTargetOf(LevelUI& tile) const {
  auto* tileRect = ui::RectTransform::Of(tile.gameObject());
  auto* content =
      gridSample ? ui::RectTransform::Of(gridSample->transform().parent()->gameObject()) : nullptr;
  auto* view = levelsScroll ? ui::RectTransform::Of(levelsScroll->gameObject()) : nullptr;
  if (!tileRect || !content || !view) return 0;
  // The tile sits inside a grid, so its centre goes through screen space to become relative to the
  // content, as ScrollTarget needs.
  const auto centre = content->ScreenToLocal(tileRect->screenRect().center());
  if (!centre) return 0;
  return ScrollTarget(centre->y, view->size().y, content->size().y);
}

// One index addresses both the tiles and the pack's levels, so tiles must stay in pack order.
void LevelPackUI::SelectLevel(int levelIndex) {
  const auto* pack = PackLevels();
  if (!pack || levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) return;
  selectedIndex_ = levelIndex;
  for (const Ref<ChapterHeader>& h : headers)
    if (h) SetShown(h->selectedView, false);
  float target = 0;
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    LevelUI* tile = levels[i].get();
    if (!tile) continue;
    tile->SetCurrent(i == selectedIndex_);
    if (i != selectedIndex_) continue;
    if (tile->chapter) SetShown(tile->chapter->selectedView, true);
    target = ScrollTargetOf(*tile);
  }
  if (ui::ScrollRect* scroll = levelsScroll.get()) {
    // An earlier tween or leftover scroll motion would compete with the new tween for the same
    // position.
    Tween::Kill(*scroll);
    scroll->StopMovement();
    // Real time: the mode menu holds the game at time scale 0.
    Tween::To<float>(
        *scroll, [scroll] { return scroll->verticalNormalizedPosition(); },
        [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, target, kScrollDuration)
        .SetRealtime();
  }
  const LevelPack::Level& level = (*pack)[selectedIndex_];
  SetShown(playedView, level.PlayedTimes() > 0);
  SetShown(completedView, level.PlayerTimer() > 0);
  SetShown(masteredView, level.IsMastered());
  // Shows the player's own time, not the stored best; a dash stands for a level never completed.
  if (bestTimeLabel)
    bestTimeLabel->text =
        level.PlayerTimer() > 0 ? TimeView::GetFormattedTimer(level.PlayerTimer()) : "\xE2\x80\x93";
  if (masterTimeLabel) masterTimeLabel->text = TimeView::GetFormattedTimer(level.MasterTimer());
  if (levelLabel) levelLabel->Show(std::to_string(selectedIndex_ + 1));
}

void LevelPackUI::ContinueGame() {
  if (GameShell* shell = GameShell::current.get()) shell->LoadLevel(selectedIndex_);
}

}  // namespace klonkaro
