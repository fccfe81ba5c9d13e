/*
 * Runs the adverts and analytics managers in a scene with fakes behind them, and tests the fading
 * AdsBlocker on its own. The managers survive scene reloads, so the tests check that a reloaded
 * copy removes itself and that the advert timer carries on. Rewarded adverts go round in a loop:
 * one is loaded in the first frame, and closing it or failing to open it loads the next.
 * FakeAdverts answers inside each call, so the results can be read without running more frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/score_manager.h"
#include "build_settings.h"
#include "platform/core/log.h"
#include "platform/engine/content.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/services/analytics/analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "services/ads_blocker.h"
#include "services/ads_manager.h"
#include "services/analytics_button.h"
#include "services/analytics_manager.h"
#include "services/fake_adverts.h"
#include "session/game.h"

namespace klonkaro {
namespace {

class RecordedAnalytics final : public Analytics {
 public:
  void LogEvent(std::string_view eventName) override { events.emplace_back(eventName); }
  std::vector<std::string> events;
};

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousAdverts = RewardedAdverts::SetCurrent(&adverts);
    // The ScoreManager sits below the adverts object to show that a refused copy takes its
    // children with it before they wake. Were it to wake, it could replace ScoreManager::current.
    world.Service<Content>().AddTemplate("scenes/Game", R"({"objects": [
      { "name": "Ads", "components": [ { "type": "AdsManager", "startTimeCooldown": 15 } ],
        "children": [ { "name": "Below", "components": [ { "type": "ScoreManager" } ] } ] },
      { "name": "Analytics", "components": [ { "type": "AnalyticsManager" } ] }
    ]})");
    world.LoadSceneNow("Game");
  }
  void TearDown() override { RewardedAdverts::SetCurrent(previousAdverts); }
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Tick(1.0 / 60);
  }
  World world;
  FakeAdverts adverts;
  RewardedAdverts* previousAdverts = nullptr;
};

TEST_F(ServicesTest, SecondCopiesRemoveThemselvesWithTheirWholeObject) {
  Ref<AdsManager> ads = Game::ads;
  Ref<AnalyticsManager> analytics = Game::analytics;
  Ref<ScoreManager> below = ScoreManager::current;
  ASSERT_TRUE(ads && analytics && below);
  world.LoadScene("Game");
  world.Tick(1.0 / 60);  // the reload, at the end of this frame
  EXPECT_EQ(Game::ads, ads);
  EXPECT_EQ(Game::analytics, analytics);
  EXPECT_EQ(ScoreManager::current, below) << "nothing below the copy woke";
  world.Tick(1.0 / 60);  // the copies' frame: none of them runs, and they go at its end
  EXPECT_EQ(world.FindObjectsOfType<AdsManager>(true).size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<AnalyticsManager>(true).size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<ScoreManager>(true).size(), 1u);
}

TEST_F(ServicesTest, AdvertTimerRunsOnGameTimeWhileOnAndKeepsItsValueAcrossReloads) {
  AdsManager& ads = *Game::ads;
  EXPECT_FLOAT_EQ(ads.cooldown(), 15);
  Seconds(2);
  EXPECT_FLOAT_EQ(ads.cooldown(), 15) << "off until a mode starts";
  // From here the timer goes from 15 to 10 in five seconds, to 9 in the second after the reload,
  // holds while the time scale is 0, and then has 12 seconds to use up the last 9, which shows
  // that it stops at zero.
  ads.IsTimerEnabled = true;
  Seconds(5);
  EXPECT_NEAR(ads.cooldown(), 10, 0.05);
  world.LoadScene("Game");
  Seconds(1);
  EXPECT_NEAR(ads.cooldown(), 9, 0.05);
  Time::SetTimeScale(0);
  Seconds(2);
  EXPECT_NEAR(ads.cooldown(), 9, 0.05);
  Time::SetTimeScale(1);
  Seconds(12);
  EXPECT_EQ(ads.cooldown(), 0) << "and stays there";
}

TEST_F(ServicesTest, ARewardedAdvertIsLoadedAtStartAndAgainAfterEachCloseOrFailedShow) {
  LogCapture log;
  world.Tick(1.0 / 60);
  // The first frame makes this request, not SetUp, so a test can still set the fake's switches
  // before it.
  EXPECT_EQ(adverts.loads, 1);
  EXPECT_EQ(adverts.adUnit, BuildSettings::kRewardedAdUnit);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Rewarded ad loaded with response : fake response"));
  int rewards = 0;
  Game::ads->ShowRewarded([&] { ++rewards; });
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Rewarded ad rewarded the user. Type: coins, amount: 1."));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Rewarded Ad full screen content closed."));
  EXPECT_EQ(adverts.loads, 2) << "a new one at once after the reward";
  // The fake reads this switch when the advert is shown, so it also affects the one loaded before
  // the switch was set. The failed show pays nothing but still asks for a replacement, the third
  // load.
  adverts.failToOpen = true;
  Game::ads->ShowRewarded([&] { ++rewards; });
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Rewarded ad failed to open full screen content with error : busy"));
  EXPECT_EQ(adverts.loads, 3);
}

TEST_F(ServicesTest, AFailedFirstLoadLeavesNothingToShowForTheRun) {
  LogCapture log;
  adverts.failLoads = true;
  world.Tick(1.0 / 60);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Rewarded ad failed to load an ad with error : no fill"));
  // Loads would succeed again from here, so what keeps the adverts away is that no new request is
  // made: only a close or a failed show asks for one, and neither can happen with nothing loaded.
  adverts.failLoads = false;
  int rewards = 0;
  for (int i = 0; i < 3; ++i) {
    Game::ads->ShowRewarded([&] { ++rewards; });
    Seconds(1);
  }
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(adverts.shown, 0);
  EXPECT_EQ(adverts.loads, 1) << "no retry until an advert closes";
}

TEST_F(ServicesTest, AnalyticsEventsGoToTheInstalledServiceOrTheLog) {
  {
    // No service is installed in this block, so the event goes to the log. The recorder below is
    // installed only after the block.
    LogCapture log;
    Game::analytics->TrackEvent("play_hub");
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "analytics event \"play_hub\" (not sent: no analytics installed)"));
  }
  RecordedAnalytics analytics;
  Analytics* previous = Analytics::SetCurrent(&analytics);
  Game::analytics->TrackLevelComplete(3);
  Game::analytics->TrackStartNew();
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"level_3_completed", "start_new_game"}));
  // The recorder is a local of this test, so it must be taken out before it is destroyed, or the
  // current service would point to a dead object.
  Analytics::SetCurrent(previous);
}

TEST_F(ServicesTest, AnAnalyticsButtonSendsItsNamedEventOnClickAndABlankNameNothing) {
  RecordedAnalytics analytics;
  Analytics* previous = Analytics::SetCurrent(&analytics);
  // A name of spaces and tabs counts as blank, the same as an empty one. Each name gets its own
  // button, and only the first may leave an event.
  for (const char* name : {"open_store", " \t", ""}) {
    GameObject& object = world.CreateObject("Button");
    auto& button = object.AddComponent<ui::Button>();
    object.AddComponent<AnalyticsButton>().eventName = name;
    world.Tick(1.0 / 60);
    button.OnPointerClick({});
  }
  EXPECT_EQ(analytics.events, std::vector<std::string>{"open_store"});
  Analytics::SetCurrent(previous);
}

TEST_F(ServicesTest, TheAdsBlockerFadesOnRealTimeAndBlocksOnlyWhileIn) {
  GameObject& object = world.CreateObject("Blocker");
  auto& group = object.AddComponent<ui::CanvasGroup>();
  group.alpha = 0;
  auto& blocker = object.AddComponent<AdsBlocker>();
  blocker.canvasGroup = &group;
  Time::SetTimeScale(0);
  blocker.FadeIn(0.5f);
  // Both flags change inside the call, before any frame has run; only the alpha takes time. The
  // same holds for FadeOut below, which stops blocking while the group is still partly visible.
  EXPECT_TRUE(group.blocksRaycasts && group.interactable);
  Seconds(0.25);
  blocker.FadeOut(0.5f);  // the fade in stops where it is
  EXPECT_FALSE(group.blocksRaycasts || group.interactable);
  // Longer than either fade, so a fade in that was still running would have left the alpha above
  // 0.
  Seconds(0.6);
  EXPECT_EQ(group.alpha, 0);
  blocker.FadeIn(0.5f);
  Seconds(0.6);
  EXPECT_EQ(group.alpha, 1);
}

}  // namespace
}  // namespace klonkaro
