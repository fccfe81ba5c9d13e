/*
 * Presents the outcome of a fight and offers the ways on. Both kinds of result follow one order:
 * Prepare clears what the previous result left, the header and earning lines are filled, the
 * screen is activated, and a routine reveals the lines before it brings up the buttons. Awake
 * records the looks of two buttons, so that a loss can lend one to restart and the next Prepare
 * can take it back.
 */
#include "campaign/result_screen.h"

#include "campaign/earnings_ui.h"
#include "campaign/level_pack.h"
#include "campaign/level_stage.h"
#include "campaign/loss_summary.h"
#include "campaign/time_view.h"
#include "economy/coins_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/composite_format.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "session/game.h"
#include "session/game_shell.h"
#include "session/routing_state.h"
#include "session/save_manager.h"
#include "widgets/game_button.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ResultScreen);

namespace {
constexpr int kSurvivalBonusUpgrade = 2;

void SetShown(const Ref<GameButton>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}
}  // namespace

void ResultScreen::Header::Reflect(Visitor& v) {
  v.Field("topLabel", topLabel);
  v.Field("bottomLabel", bottomLabel);
  v.Field("container", container);
  v.Field("completedColor", completedColor);
  v.Field("failedColor", failedColor);
}

void ResultScreen::Header::Show(int topNum, const char* verdict, Color color) {
  if (topLabel) topLabel->Show(CompositeFormat::Format("{0}", topNum));
  if (bottomLabel) {
    bottomLabel->Show(verdict);
    bottomLabel->Colorize(color);
  }
  if (container) container->SetActive(true);
}

void ResultScreen::Header::Hide() {
  if (container) container->SetActive(false);
}

void ResultScreen::Reflect(Visitor& v) {
  v.Field("headerLevel", headerLevel);
  v.Field("headerSurvival", headerSurvival);
  v.Field("earnings", earnings);
  v.Field("nextLevelButton", nextLevelButton);
  v.Field("restartButton", restartButton);
  v.Field("menuButton", menuButton);
  v.Field("resultC", resultC);
  v.Field("resultF", resultF);
  v.Field("time", time);
  v.Field("lossSummary", lossSummary);
}

// Wired at creation: the boot hides the screen before it could start.
void ResultScreen::Awake() {
  // The shell is looked up when a button is pressed, not here, so one registered or replaced after
  // this screen was created is still found. A press with no shell does nothing.
  auto call = [](void (GameShell::*op)()) {
    return [op] {
      if (GameShell* shell = GameShell::current.get()) (shell->*op)();
    };
  };
  if (nextLevelButton) nextLevelButton->action = call(&GameShell::LoadNextLevel);
  if (restartButton) restartButton->action = call(&GameShell::RestartScene);
  if (menuButton) menuButton->action = call(&GameShell::ShowCurrentModeMenu);
  // Read before any result can dress the restart button, since later its look may be the borrowed
  // one.
  restartLook_ = LookOf(restartButton);
  nextLook_ = LookOf(nextLevelButton);
}

ResultScreen::Look ResultScreen::LookOf(const Ref<GameButton>& button) {
  Look look{Color::white(), {}};
  if (!button) return look;
  if (auto* image = button->GetComponent<ui::Image>()) look.color = image->color;
  if (auto* rect = button->GetComponent<ui::RectTransform>()) look.size = rect->sizeDelta();
  return look;
}

void ResultScreen::DressRestart(const Look& look) {
  if (!restartButton) return;
  if (auto* image = restartButton->GetComponent<ui::Image>()) image->color = look.color;
  if (auto* rect = restartButton->GetComponent<ui::RectTransform>()) rect->SetSizeDelta(look.size);
}

// Runs before a result adds its lines. The exits stay hidden from here until ShowAnim has finished
// with the earnings.
void ResultScreen::Prepare() {
  // A result replacing one still revealing stops it, so its remaining lines neither show nor pay.
  StopRoutine(anim_);
  SetShown(nextLevelButton, false);
  SetShown(restartButton, false);
  SetShown(menuButton, false);
  if (earnings) earnings->Prepare();
  if (lossSummary) lossSummary->Hide();
  DressRestart(restartLook_);
}

void ResultScreen::Show() {
  gameObject().SetActive(true);
  onShown_.Raise();
}

void ResultScreen::ShowLevelResult(bool isWin, bool isFirstTimePlayed, bool isFirstTimeCompleted,
                                   bool isMastered) {
  Prepare();
  headerSurvival.Hide();
  const int index = RoutingState::Get().levelIndex;
  if (isWin) {
    headerLevel.ShowCompleted(index + 1);
    if (resultC) resultC->Play();
  } else {
    headerLevel.ShowFailed(index + 1);
  }
  if (earnings) {
    if (isFirstTimePlayed) earnings->AddLevelPlayed();
    if (isFirstTimeCompleted) earnings->AddLevelCompleted();
    if (isMastered) earnings->AddLevelMastered();
  }
  // Comes after the earning lines are added, because the summary is moved down by their number.
  if (!isWin) ShowLoss();
  Show();
  bool chapterEnd = false;
  if (LevelPack* pack = LevelPack::current.get()) chapterEnd = pack->IsChapterEnd(index);
  // A loss offers restart alone. A win offers restart with the next level, or restart with the
  // menu when the level closes its chapter; without a pack it counts as mid-chapter.
  anim_ = StartRoutine(ShowAnim(true, isWin && !chapterEnd, isWin && chapterEnd));
}

// The summary is shown at once, beside the lines that reveal: it pays nothing.
void ResultScreen::ShowLoss() {
  // Done before the summary check, so restart takes the next-level look even when no summary is
  // set.
  DressRestart(nextLook_);
  if (!lossSummary) return;
  int rivals = 0, knockedOut = 0, attempts = 0;
  if (const LevelStage* stage = world().FindObjectOfType<LevelStage>()) {
    rivals = LossSummary::Rivals(*stage);
    knockedOut = LossSummary::KnockedOut(*stage);
  }
  const LevelPack* pack = LevelPack::current.get();
  // The loaded index is checked against both ends of the pack before it picks a level. Without a
  // save or a valid index the attempts stay 0.
  if (Game::save && pack && pack->loadedIndex() >= 0 && pack->loadedIndex() < pack->count())
    attempts = Game::save->LevelPlayedTimes(pack->levels[pack->loadedIndex()].LevelKey());
  const int lines = earnings ? static_cast<int>(earnings->items.size()) : 0;
  lossSummary->Show(knockedOut, rivals, attempts, lines);
}

void ResultScreen::ShowTime(float timer, float best, bool newBest, bool bestIsMaster) {
  if (!time) return;
  // Switched on again here because a survival result hides the row.
  time->gameObject().SetActive(true);
  time->ShowBest(timer, best, newBest, false, bestIsMaster);
}

void ResultScreen::ShowSurvivalResult(bool isWin) {
  Prepare();
  headerLevel.Hide();
  if (time) time->gameObject().SetActive(false);
  // The saved index counts from zero, so index 4 reads 5; without a save the number is 1.
  const int number = (Game::save ? Game::save->CurrentSurvivalIndex() : 0) + 1;
  if (isWin) {
    headerSurvival.ShowCompleted(number);
  } else {
    headerSurvival.ShowFailed(number);
  }
  DoSurvivalEarnings();
  Show();
  // A lost run offers restart and menu, a won one only the menu.
  anim_ = StartRoutine(ShowAnim(!isWin, false, true));
}

// The collected line is added even at 0 coins. The bonus line needs at least one coin, and without
// a save it is given upgrade level 1.
void ResultScreen::DoSurvivalEarnings() {
  if (!earnings) return;
  const int collected = Game::coins ? Game::coins->collectedStack : 0;
  earnings->AddCollected(collected);
  if (collected > 0) {
    const int level = Game::save ? Game::save->GetSurvivalUpgradeLevel(kSurvivalBonusUpgrade) : 1;
    earnings->AddSurvivalBonus(collected, level);
  }
}

// Waits for the earnings to finish revealing before it sets the exits. When Prepare stops it
// during that wait, the old result's choice of buttons is never applied.
Routine ResultScreen::ShowAnim(bool restart, bool next, bool menu) {
  // The earnings belong to this screen; without them the buttons come at once.
  if (earnings) co_await earnings->Show();
  SetShown(nextLevelButton, next);
  SetShown(restartButton, restart);
  SetShown(menuButton, menu);
}

}  // namespace klonkaro
