/*
 * Checks what the player sees when a level ends: the time, the verdict, the earnings lines that
 * pay one after another, and the buttons that lead on. The two format tests need no world, while
 * the others run the campaign fixture and read the texts on its objects. The earnings tests step
 * real time in small amounts, because a line's payment, its count and the start of the next line
 * come at different moments.
 */
#include <gtest/gtest.h>

#include "campaign/campaign_fixture.h"
#include "campaign/earning_item.h"
#include "campaign/earnings_ui.h"
#include "campaign/time_view.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"
#include "widgets/game_button.h"
#include "widgets/label_ui.h"

namespace klonkaro {
namespace {

using testing::CampaignTest;

TEST(TimeViewFormat, SecondsAndRoundedMilliseconds) {
  // Seconds are not split into minutes, so 125 stays 125. Rounding can carry over, as 59.9996
  // becomes 60' 000'', and an exact half goes to the even digit: 62.5 ms gives 062, 937.5 ms gives
  // 938.
  const std::pair<float, const char*> cases[] = {
      {12.3456f, "12' 346''"}, {0, "0' 000''"},       {59.9996f, "60' 000''"},  {18.5f, "18' 500''"},
      {1.0625f, "1' 062''"},   {3.9375f, "3' 938''"}, {125.004f, "125' 004''"},
  };
  for (auto [timer, text] : cases) EXPECT_EQ(TimeView::GetFormattedTimer(timer), text) << timer;
}

TEST(TimeViewFormat, ColourToHexClampsAndRoundsHalfToEven) {
  // 0.66 * 255 = 168.3, which rounds to 168, or A8.
  EXPECT_EQ(TimeView::ColorToHex({1, 1, 1, 0.66f}), "#FFFFFFA8");
  EXPECT_EQ(TimeView::ColorToHex({0, 0.5f, 1, 1}), "#0080FFFF");  // 127.5 goes to 128
  // -1 is held at 0 and 2 at 1 before scaling; 0.2 * 255 = 51, or 33.
  EXPECT_EQ(TimeView::ColorToHex({-1, 2, 0.2f, 0}), "#00FF3300");
}

class ResultScreenTest : public CampaignTest {
 protected:
  EarningsUI& earnings() { return *result().earnings; }
  EarningItem& Line(const char* name) { return *Obj(name).GetComponent<EarningItem>(); }
  std::string Coins(const char* name) { return Obj(name).GetComponent<ui::Text>()->text; }
};

TEST_F(ResultScreenTest, TimeViewFollowsTheTimerUntilItShowsTheBest) {
  TimeView& view = *UIManager::current->timer;
  Frames(1);
  Game::time->StartTimer();
  Seconds(2.5, 0.25);
  EXPECT_EQ(HudText(), "2' 500''");
  // ShowBest also ends the live update. The second that follows would otherwise overwrite the
  // result with the running timer.
  view.ShowBest(12.3456f, 10, false, true);
  EXPECT_FALSE(view.isDynamic);
  Seconds(1);
  EXPECT_EQ(HudText(), "TOTAL TIME: 12' 346''\n<color=#FFFFFFA8>BEST: 10' 000''</color>");
}

TEST_F(ResultScreenTest, TheVerdictTakesItsColourAndTheTimeRowShowsTheRunOverTheBest) {
  const std::string dim = "<color=#FFFFFFA8>";
  auto verdict = [&] { return Obj("UI/Result/Header/Bottom").GetComponent<ui::Text>(); };  // each load's
  auto time = [&] { return Obj("UI/Result/Time").GetComponent<ui::Text>(); };
  Play(0);
  Finish(true, 18.5);
  EXPECT_EQ(verdict()->text, "COMPLETED");
  EXPECT_EQ(verdict()->color, result().headerLevel.completedColor);
  // The first win has no earlier best to show, so the second row gives the master time instead.
  EXPECT_EQ(time()->text, "NEW BEST! 18' 500''\n" + dim + "MASTER: 20' 000''</color>");
  Play(0);
  Finish(false, 5);
  EXPECT_EQ(verdict()->text, "FAILED");
  EXPECT_EQ(verdict()->color, result().headerLevel.failedColor);
  EXPECT_NE(result().headerLevel.failedColor, result().headerLevel.completedColor);
  // The losing run of 5 s is shorter than 18.5 s but does not replace the best, since it was not a
  // win.
  EXPECT_EQ(time()->text, "5' 000''\n" + dim + "BEST: 18' 500''</color>");

  result().ShowSurvivalResult(false);  // a run has no level time
  EXPECT_FALSE(time()->gameObject().activeSelf());
}

TEST_F(ResultScreenTest, LinesPayOneByOneOnRealTimeWhileTheGameIsFrozen) {
  Play(0);
  // With the time scale at zero, anything that runs on scaled time would stand still here.
  Time::SetTimeScale(0);
  Line("UI/Result/Earnings/Played").amount = 100;    // counts for 1 s
  Line("UI/Result/Earnings/Completed").amount = 25;  // counts for 0.3 s
  result().ShowLevelResult(true, true, true, false);
  EXPECT_TRUE(result().gameObject().activeSelf());
  EXPECT_TRUE(Obj("HUD/MenuEnlarged").activeSelf());  // the way back to the menu while the result shows
  EXPECT_FALSE(Obj("UI/Result/Earnings/Mastered").activeSelf());
  // The first line pays as it starts; its count waits 0.2 s, then runs for 1 s.
  EXPECT_EQ(Game::coins->Value(), 100);
  EXPECT_EQ(Coins("UI/Result/Earnings/Played"), "0");
  Seconds(0.15);
  EXPECT_EQ(Coins("UI/Result/Earnings/Played"), "0");
  // At 0.75 s the count has run for about 0.55 s of its 1 s, so the number lies strictly between
  // its ends.
  Seconds(0.6);
  const int midway = Line("UI/Result/Earnings/Played").displayedValue();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 100);
  Seconds(0.4);  // 1.15 s: the line's own wait is over, the pause after it runs
  EXPECT_EQ(Game::coins->Value(), 100);
  Seconds(0.25);  // 1.4 s: past the 0.25 s pause, the second line has started
  EXPECT_EQ(Game::coins->Value(), 125);
  EXPECT_EQ(Coins("UI/Result/Earnings/Played"), "+100");
  EXPECT_FALSE(Obj("UI/Result/Next").activeSelf());
  // The second line starts near 1.25 s, waits 0.2 s and counts for 0.3 s, so it is done near 1.75
  // s, before this 2 s mark.
  Seconds(0.6);
  EXPECT_EQ(Coins("UI/Result/Earnings/Completed"), "+25");
  EXPECT_TRUE(Obj("UI/Result/Next").activeSelf());
  EXPECT_TRUE(Obj("UI/Result/Restart").activeSelf());
  EXPECT_FALSE(Obj("UI/Result/Menu").activeSelf());
}

TEST_F(ResultScreenTest, CountDurationIsCappedAtOneSecond) {
  // The time grows by 0.012 s a coin: 25 * 0.012 = 0.3. For 100 coins that would be 1.2 s, so the
  // cap applies.
  const std::pair<int, float> cases[] = {{0, 0}, {25, 0.3f}, {50, 0.6f}, {100, 1}, {5000, 1}};
  EarningItem& line = Line("UI/Result/Earnings/Played");
  for (auto [amount, duration] : cases) {
    line.amount = amount;
    EXPECT_FLOAT_EQ(line.CountDuration(), duration) << amount;
  }
}

TEST_F(ResultScreenTest, ANewResultStopsTheOneStillRevealing) {
  result().ShowLevelResult(true, true, true, true);
  EXPECT_EQ(earnings().items.size(), 3u);
  result().ShowLevelResult(false, false, false, false);
  EXPECT_TRUE(earnings().items.empty());
  // Ten coins count for 0.12 s and the pause adds 0.25 s, so the old second line would have paid
  // within this half second.
  Seconds(0.5);
  EXPECT_EQ(Game::coins->Value(), 10);  // only the first line of the first result started
  EXPECT_TRUE(Obj("UI/Result/Restart").activeSelf());
  EXPECT_FALSE(Obj("UI/Result/Next").activeSelf());
}

TEST_F(ResultScreenTest, ButtonsLeadOn) {
  Play(0);
  Obj("UI/Result/Next").GetComponent<GameButton>()->HandleButton();
  // The button is pressed in code; the frames let the next level load before the index is read.
  Frames(2);
  EXPECT_EQ(GameModesController::CurrentLevelIndex(), 1);
  EXPECT_FALSE(Game::ui->result->gameObject().activeSelf());  // hidden again by the boot
}

}  // namespace
}  // namespace klonkaro
