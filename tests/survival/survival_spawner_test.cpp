/*
 * Runs survival worlds in simulated time and checks waves, banners, offers, the result and the
 * saved best. PlayUntil acts as a tireless player, one round of actions per frame, while other
 * tests only let seconds pass and look at the stage. Banners, offers and results are recorded as
 * they happen, since they may be gone when the test comes to check them.
 */
#include "survival/survival_spawner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "survival/survival_fixture.h"
#include "survival/wave_anim.h"
#include "survival/wave_ui.h"
#include "widgets/label_ui.h"

namespace klonkaro {
namespace {

class SurvivalSpawnerTest : public testing::SurvivalTest {
 protected:
  void SetUp() override {
    SurvivalTest::SetUp();
    results = ResultScreen::OnShown.Subscribe([this] { ++resultsShown; });
  }
  // Plays on, knocking out every enemy as it comes and taking the first card of every offer,
  // until `done` holds or a minute of real time has passed.
  void PlayUntil(const std::function<bool()>& done) {
    // The condition is asked before anything is knocked out, so a test can stop on a frame with
    // enemies still up. The offer count rises on each frame that finds the row open, so it equals
    // the number of offers only as long as a tap closes the row by the next frame.
    for (int frame = 0; frame < 60 * 60 && !done(); ++frame) {
      if (OfferShown()) {
        ++offers;
        TapCard(0);
      }
      KnockOut(100);
      RecordBanner();
      Frames(1);
    }
  }
  // Keeps changes of text only: a banner up for many frames is listed once, and an empty label is
  // skipped.
  void RecordBanner() {
    const std::string text = WaveAnim::current->label->TextContent();
    if (!text.empty() && (banners.empty() || banners.back() != text)) banners.push_back(text);
  }
  std::string Verdict() {
    return world.Find("UI/Result/Header/Bottom")->GetComponent<LabelUI>()->TextContent();
  }

  std::vector<std::string> banners;
  int offers = 0, resultsShown = 0;
  Subscription results;
};

TEST_F(SurvivalSpawnerTest, AThreeWaveWorldClearedInFullShowsItsBannersOffersAndSavesTheBest) {
  Start({testing::SurvivalWorld(testing::Wave(2) + "," + testing::Wave(1) + "," + testing::Wave(1, true),
                                testing::kTwoSkills)});
  PlayUntil([this] { return resultsShown > 0; });
  // Runs on past the result so that a second one would show in the count.
  Seconds(3);
  EXPECT_EQ(banners, (std::vector<std::string>{"WAVE 1", "WAVE 2", "BOSS"}));
  EXPECT_EQ(offers, 3);
  EXPECT_EQ(resultsShown, 1);
  EXPECT_EQ(Verdict(), "COMPLETED");
  EXPECT_EQ(stage().wavesCompleted, 2);
  EXPECT_EQ(stage().bossesCompleted, 1);
  EXPECT_EQ(stage().wave, nullptr);
  // 2 normal waves and 1 boss: the best counts both kinds.
  EXPECT_EQ(save().GetMaxSurvival(0), 3);
  EXPECT_TRUE(SaveManager::LoadBool(SaveManager::kSurvivalPlayedKey, false));
}

TEST_F(SurvivalSpawnerTest, DroppingOutInWaveTwoLosesOnceAndKeepsOneClearedWave) {
  Start({testing::SurvivalWorld(testing::Wave(1) + "," + testing::Wave(3) + "," + testing::Wave(1, true),
                                testing::kTwoSkills)});
  // waveIndex counts from 0, so 1 is the second of the three waves.
  PlayUntil([this] { return stage().waveIndex == 1 && !Enemies().empty(); });
  world.Find("World/Player")->GetComponent<ActorBody>()->Damage(3);
  Seconds(5);
  EXPECT_EQ(resultsShown, 1);
  EXPECT_EQ(Verdict(), "FAILED");
  EXPECT_EQ(save().GetMaxSurvival(0), 1);
  EXPECT_TRUE(world.Find("UI/Result/Restart")->activeSelf());
  // The run goes on behind the result but cannot end a second time.
  PlayUntil([this] { return stage().wave == nullptr; });
  Seconds(3);
  EXPECT_EQ(resultsShown, 1);
}

TEST_F(SurvivalSpawnerTest, WavesWithNothingToSpawnClearAfterTheirStartWait) {
  // No templates (logged: it could never clear) and no enemies asked for.
  Start({testing::SurvivalWorld(testing::Wave(3, false, false) + "," + testing::Wave(0))});
  LogCapture log;
  // The checks after 1.9 s and 0.2 s more bracket the first wave's start wait: not cleared before
  // it ends, cleared just after.
  Seconds(1.9);
  EXPECT_EQ(stage().wavesCompleted, 0);
  Seconds(0.2);
  EXPECT_EQ(stage().wavesCompleted, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "survival wave 1 has no enemy templates"));
  Seconds(2.1);  // 1.1 s and 1 s after the clear, then the next wave's start wait
  EXPECT_EQ(stage().waveIndex, 1);
  EXPECT_EQ(stage().wavesCompleted, 1);
  Seconds(1);
  EXPECT_EQ(stage().wavesCompleted, 2);
  EXPECT_TRUE(Enemies().empty());
  Seconds(2.5);
  EXPECT_EQ(resultsShown, 1);
  EXPECT_EQ(Verdict(), "COMPLETED");
}

TEST_F(SurvivalSpawnerTest, TheWaveBarFillsWithTheShareKnockedOut) {
  Start({testing::SurvivalWorld(testing::Wave(4))});
  Seconds(4);
  ASSERT_EQ(Enemies().size(), 4u);
  LogCapture log;
  // 2 of 4 down is a ratio of 0.5, and half a second is enough for both bars to reach it.
  KnockOut(2);
  Seconds(0.5);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Wave ratio 0.5"));
  WaveUI& bar = *WaveUI::current;
  EXPECT_FLOAT_EQ(bar.fillTempBar->fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(bar.fillBar->fillAmount, 0.5f);
  // The labels count from 1, and the next one reads 2 although this world has a single wave.
  EXPECT_EQ(bar.currentLevelLabel->TextContent(), "1");
  EXPECT_EQ(bar.nextLevelLabel->TextContent(), "2");
}

TEST_F(SurvivalSpawnerTest, EnemiesSpawnOnTheCircleRoundTheCentre) {
  Start({testing::SurvivalWorld(testing::Wave(3))});
  Seconds(4);
  ASSERT_EQ(Enemies().size(), 3u);
  // The radius of 4 is the spawnDistance that SurvivalWorld writes.
  for (ActorBody* enemy : Enemies())
    EXPECT_NEAR((enemy->transform().position() - stage().transform().position()).magnitude(), 4.0f, 1e-3f);
}

TEST_F(SurvivalSpawnerTest, ASelectionPastTheWorldsIsLoggedAndClampedToTheLastWorld) {
  Start({testing::SurvivalWorld(testing::Wave(1)),
         testing::SurvivalWorld(testing::Wave(1) + "," + testing::Wave(1))});
  // Indexes run from 0 to 1 here, so 7 is clamped to 1. The worlds differ in length, and the 2
  // waves checked below tell which one was loaded.
  save().SetCurrentSurvivalIndex(7);  // a stale or edited store
  LogCapture log;
  GameShell::current->LoadSurvival();
  Frames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "survival_index 7 is past the worlds; world 1 is played"));
  EXPECT_EQ(save().CurrentSurvivalIndex(), 1);
  EXPECT_EQ(stage().waveCount(), 2);
}

}  // namespace
}  // namespace klonkaro
