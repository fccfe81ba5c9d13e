/*
 * Plays whole levels through the campaign fixture and checks what a result leaves behind: saved
 * times, play and completion counts, the HUD text, the queued earnings, the coins and the buttons
 * offered. Most checks follow one path, from Play to Finish to the save and the result screen.
 * Runs inside one test share the same save, so their order decides which run is a first play, a
 * new best or a first mastering. A few tests build their own LevelPack to check chapter ends and
 * missing templates.
 */
#include "campaign/level_pack.h"

#include <gtest/gtest.h>

#include "campaign/campaign_fixture.h"
#include "campaign/earnings_ui.h"
#include "campaign/result_screen.h"
#include "campaign/time_view.h"
#include "campaign/ui_manager.h"
#include "economy/coins_manager.h"
#include "platform/core/log.h"
#include "platform/services/analytics/analytics.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "services/analytics_manager.h"

namespace klonkaro {
namespace {

using testing::CampaignTest;

// Opens the dimmed second line of the time view; the expected texts close it with "</color>". It
// is a std::string so that literals can be joined to it with +.
const std::string kDim = "<color=#FFFFFFA8>";

// Compares references, so it finds the very line object and not one with the same amount. The list
// belongs to the latest result.
bool Queued(const Ref<EarningItem>& line) {
  for (auto& item : Game::ui->result->earnings->items)
    if (item == line) return true;
  return false;
}

class LevelPackTest : public CampaignTest {
 protected:
  EarningsUI& earnings() { return *result().earnings; }
  std::string Text(const char* path) { return Obj(path).GetComponent<ui::Text>()->text; }
  bool Shown(const char* path) { return Obj(path).activeSelf(); }
};

// 18.5 beats the master time of 20, so the run is played, completed and mastered at once, and the
// lines are queued in that order. They pay 10 + 20 + 30 = 60 coins. The header shows level index 0
// as "1".
TEST_F(LevelPackTest, FirstWinUnderTheMasterTimeIsANewBestAndMastered) {
  LogCapture log;
  Play(0);
  Finish(true, 18.5);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "played (win True): level index 0"));
  EXPECT_EQ(HudText(), "NEW BEST! 18' 500''\n" + kDim + "MASTER: 20' 000''</color>");
  EXPECT_FLOAT_EQ(save().GetPlayerTimer("levels/L0"), 18.5f);
  EXPECT_FLOAT_EQ(save().GetBestTimer("levels/L0", 20), 18.5f);
  EXPECT_EQ(save().CompletedLevels(), 1);
  EXPECT_EQ(save().LevelPlayedTimes("levels/L0"), 1);
  ASSERT_EQ(earnings().items.size(), 3u);
  EXPECT_EQ(earnings().items[0], earnings().levelPlayed);
  EXPECT_EQ(earnings().items[1], earnings().levelCompleted);
  EXPECT_EQ(earnings().items[2], earnings().levelMastered);
  EXPECT_EQ(Text("UI/Result/Header/Top"), "1");
  EXPECT_EQ(Text("UI/Result/Header/Bottom"), "COMPLETED");
  // The coins and buttons are checked only after the result screen has had two more seconds to
  // run.
  Seconds(2);
  EXPECT_EQ(Game::coins->Value(), 60);
  EXPECT_TRUE(Shown("UI/Result/Restart"));
  EXPECT_TRUE(Shown("UI/Result/Next"));
  EXPECT_FALSE(Shown("UI/Result/Menu"));
}

TEST_F(LevelPackTest, MasteringCountsOnlyTheFirstRunAtOrUnderTheBest) {
  struct Run {
    double seconds;
    bool mastered;
    float playerAfter, bestAfter;
    std::string hud;
  };
  // Each row builds on the save left by the one before. 25 is over the master time, so the best
  // stays 20. 19 masters the level. 18 is a new best but mastering is not paid twice, and the old
  // best is now the player's 19. 30 changes nothing saved.
  const Run runs[] = {
      {25, false, 25, 20, "25' 000''\n" + kDim + "MASTER: 20' 000''</color>"},
      {19, true, 19, 19, "NEW BEST! 19' 000''\n" + kDim + "MASTER: 20' 000''</color>"},
      {18, false, 18, 18, "NEW BEST! 18' 000''\n" + kDim + "OLD BEST: 19' 000''</color>"},
      {30, false, 18, 18, "30' 000''\n" + kDim + "BEST: 18' 000''</color>"},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.seconds);
    Play(0);
    Finish(true, run.seconds);
    EXPECT_EQ(Queued(earnings().levelMastered), run.mastered);
    EXPECT_FLOAT_EQ(save().GetPlayerTimer("levels/L0"), run.playerAfter);
    EXPECT_FLOAT_EQ(pack().levels[0].GetBestTimer(), run.bestAfter);
    EXPECT_EQ(HudText(), run.hud);
  }
  EXPECT_EQ(save().LevelPlayedTimes("levels/L0"), 4);
  EXPECT_EQ(save().CompletedLevels(), 1);
}

// Mastering accepts an equal time, but a new best must be strictly lower: 20 against 20 queues the
// mastered line and leaves out "NEW BEST!".
TEST_F(LevelPackTest, ARunEqualToTheBestMastersWithoutANewBest) {
  Play(0);
  Finish(true, 20);
  EXPECT_TRUE(Queued(earnings().levelMastered));
  EXPECT_FLOAT_EQ(pack().levels[0].GetBestTimer(), 20);
  EXPECT_EQ(HudText(), "20' 000''\n" + kDim + "MASTER: 20' 000''</color>");
}

// A lost run raises the play count and shows its time on the HUD, but writes no time and completes
// nothing.
TEST_F(LevelPackTest, ALossCountsThePlayOnly) {
  Play(1);
  Finish(false, 5);
  EXPECT_EQ(save().LevelPlayedTimes("levels/L1"), 1);
  EXPECT_EQ(save().GetPlayerTimer("levels/L1"), 0);
  EXPECT_FALSE(Prefs::store().HasKey("best_timer_levels/L1"));
  EXPECT_EQ(save().CompletedLevels(), 0);
  EXPECT_EQ(HudText(), "5' 000''\n" + kDim + "MASTER: 20' 000''</color>");
  ASSERT_EQ(earnings().items.size(), 1u);
  EXPECT_EQ(earnings().items[0], earnings().levelPlayed);

  // A second loss on the same level still counts as a play but earns nothing, as the played line
  // is paid for the first play only.
  Play(1);
  Finish(false, 5);
  EXPECT_EQ(save().LevelPlayedTimes("levels/L1"), 2);
  EXPECT_TRUE(earnings().items.empty());
  EXPECT_EQ(Text("UI/Result/Header/Top"), "2");
  EXPECT_EQ(Text("UI/Result/Header/Bottom"), "FAILED");
  Seconds(1);
  EXPECT_TRUE(Shown("UI/Result/Restart"));
  EXPECT_FALSE(Shown("UI/Result/Next"));
  // Level 1 ends its chapter, yet the menu button stays hidden, because that offer needs a win.
  EXPECT_FALSE(Shown("UI/Result/Menu"));
}

// Does the steps of Finish by hand, because Finish would wait out the slow motion that has to be
// interrupted here.
TEST_F(LevelPackTest, LeavingDuringTheKnockoutSlowMotionKeepsTheWin) {
  Play(0);
  Frames(1);
  Game::time->StartTimer();
  Seconds(25, 0.25);
  pack().ShowLevelResult(true);
  Frames(3);
  GameShell::current->ShowCurrentModeMenu();  // MENU, while the last rival still falls
  // Leaves time for a pending result to fire, so the last check shows that it did not open the
  // screen over the next level.
  Seconds(2);
  Play(1);
  EXPECT_EQ(save().CompletedLevels(), 1);
  EXPECT_EQ(save().LevelPlayedTimes("levels/L0"), 1);
  EXPECT_FLOAT_EQ(save().GetPlayerTimer("levels/L0"), 25);
  EXPECT_FALSE(result().gameObject().activeSelf());
}

// The count is the highest level won plus one, so winning level 0 again after level 1 leaves it at
// 2 and sends no completion event. The event names count levels from 1.
TEST_F(LevelPackTest, CompletedLevelsOnlyRiseAndEachRiseIsReported) {
  struct Recorded final : Analytics {
    // Copies the name into a string, because a view need not outlive the call.
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
    std::vector<std::string> events;
  } analytics;
  Analytics* previous = Analytics::SetCurrent(&analytics);
  world.CreateObject("Analytics").AddComponent<AnalyticsManager>();
  Play(0);
  Finish(true, 25);
  Play(1);
  Finish(true, 25);
  EXPECT_EQ(save().CompletedLevels(), 2);
  Play(0);
  Finish(true, 24);
  EXPECT_EQ(save().CompletedLevels(), 2);
  EXPECT_FALSE(Queued(earnings().levelCompleted));
  EXPECT_FALSE(Queued(earnings().levelPlayed));
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"play_levels", "level_1_completed", "play_levels",
                                                        "level_2_completed", "play_levels"}));
  // analytics lives on this test's stack, so the previous object must be back in place before the
  // test returns.
  Analytics::SetCurrent(previous);
}

// Level 1 ends a chapter because level 2 names a new one, and level 3 because nothing follows it.
// A win there offers the menu in place of the next level.
TEST_F(LevelPackTest, ChapterEndsOfferTheMenuInsteadOfTheNextLevel) {
  EXPECT_FALSE(pack().IsChapterEnd(0));
  EXPECT_TRUE(pack().IsChapterEnd(1));
  EXPECT_FALSE(pack().IsChapterEnd(2));
  EXPECT_TRUE(pack().IsChapterEnd(3));
  Play(1);
  Finish(true, 25);
  Seconds(2);
  EXPECT_TRUE(Shown("UI/Result/Restart"));
  EXPECT_FALSE(Shown("UI/Result/Next"));
  EXPECT_TRUE(Shown("UI/Result/Menu"));
}

// The second level has no chapter name and no successor, so only the end of the pack can make it a
// chapter end.
TEST_F(LevelPackTest, OneChapterPackEndsAtItsLastLevel) {
  LevelPack& single = world.CreateObject("Single").AddComponent<LevelPack>();
  single.levels = {{"levels/L0", 5, "ALL"}, {"levels/L1", 5, ""}};
  EXPECT_FALSE(single.IsChapterEnd(0));
  EXPECT_TRUE(single.IsChapterEnd(1));
}

// Nothing was played, so the index is -1; the result must neither touch the save nor open the
// screen.
TEST_F(LevelPackTest, AResultWithoutALoadedLevelOnlyLogs) {
  LogCapture log;
  pack().ShowLevelResult(true);
  Seconds(2);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "played (win True): level index -1"));
  EXPECT_FALSE(Prefs::store().HasKey("completed_levels"));
  EXPECT_FALSE(result().gameObject().activeSelf());
}

// The missing level keeps its slot: index 2 still loads L2, and index 3, equal to the pack's size,
// is the first one outside.
TEST_F(LevelPackTest, AMissingTemplateKeepsTheOtherLevelsAligned) {
  LevelPack& gappy = world.CreateObject("Gappy").AddComponent<LevelPack>();
  gappy.levels = {{"levels/L0", 5, "A"}, {"levels/Missing", 5, ""}, {"levels/L2", 5, ""}};
  LogCapture log;
  EXPECT_FALSE(gappy.LoadLevel(1));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "level 1 has no template levels/Missing"));
  EXPECT_EQ(gappy.loadedIndex(), -1);
  EXPECT_TRUE(gappy.LoadLevel(2));
  int loaded = 0;
  // Adds one for each root with that name, so 1 means the level was loaded once and not twice.
  for (GameObject* root : world.roots()) loaded += root->name() == "levels/L2";
  EXPECT_EQ(loaded, 1);
  EXPECT_FALSE(gappy.LoadLevel(3));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "level 3 is outside the pack of 3"));
}

// 12 had replaced 20 as the best; the reset clears the player's time to 0, which makes the master
// time the best again.
TEST_F(LevelPackTest, ResetSavedTimerGoesBackToTheMasterTime) {
  Play(0);
  Finish(true, 12);
  pack().levels[0].ResetSavedTimer();
  EXPECT_FLOAT_EQ(pack().levels[0].GetBestTimer(), 20);
  EXPECT_EQ(save().GetPlayerTimer("levels/L0"), 0);
}

}  // namespace
}  // namespace klonkaro
