/*
 * Drives HouseAdverts through the real AdsManager in a small scene, with a card template written
 * here. ShowRewarded puts the card into the world, its countdown pays the reward, and a click on
 * its close button removes it and lets the next advert load. The service has to be installed
 * before the scene is loaded, because the manager asks for its first advert as it starts. The
 * failing paths are read from the log.
 */
#include "services/house_adverts.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/engine/content.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ads_manager.h"
#include "services/house_advert_card.h"
#include "session/game.h"

namespace klonkaro {
namespace {

// The "#/" paths link the card component to its own children by name, so renaming a child means
// changing its path too. The tests find the same children in the world as HouseAdvert/Countdown
// and so on.
constexpr const char* kCard = R"({ "name": "HouseAdvert",
  "components": [ { "type": "HouseAdvertCard", "seconds": 5, "promotions": [ "PLAY THE ARENA" ],
    "promotionLabel": "#/Promotion", "countdownLabel": "#/Countdown", "closeButton": "#/Close" } ],
  "children": [
    { "name": "Promotion", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
    { "name": "Countdown", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
    { "name": "Close", "components": [ { "type": "Button" }, { "type": "GameButton", "isVibro": false } ] } ] })";

class HouseAdvertsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = RewardedAdverts::SetCurrent(&adverts);
    world.Service<Content>().SetAssetsFolder(KLONKARO_TEST_DATA);  // the game's own card stays out
    world.Service<Content>().AddTemplate(
        "scenes/Game", R"({"objects": [ { "name": "Ads", "components": [ { "type": "AdsManager" } ] } ]})");
  }
  void TearDown() override { RewardedAdverts::SetCurrent(previous); }
  // Without the card the service still loads an advert, and only showing it fails.
  void Start(bool withCard = true) {
    if (withCard) world.Service<Content>().AddTemplate(HouseAdverts::kCardTemplate, kCard);
    world.LoadSceneNow("Game");
    world.Tick(1.0 / 60);
  }
  // Runs whole frames of 1/60 s, rounded to the nearest: 4.5 s is 270 frames and 0.4 s is 24.
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Tick(1.0 / 60);
  }
  GameObject* Card() { return world.Find("HouseAdvert"); }
  std::string Text(const char* path) { return world.Find(path)->GetComponent<ui::Text>()->text; }

  World world;
  HouseAdverts adverts;
  RewardedAdverts* previous = nullptr;
};

TEST_F(HouseAdvertsTest, TheCardPaysWhenItsCountdownEndsOnRealTimeAndOnlyThenOffersToClose) {
  Start();
  int rewards = 0;
  Game::ads->ShowRewarded([&] { ++rewards; });
  ASSERT_TRUE(Card());
  Time::SetTimeScale(0);  // the coins screen over a paused game
  world.Tick(1.0 / 60);
  EXPECT_EQ(Text("HouseAdvert/Promotion"), "PLAY THE ARENA");
  EXPECT_EQ(Text("HouseAdvert/Countdown"), "5");
  // With the frame above this makes 271 frames, about 4.52 s of the 5. The label rounds the rest
  // up, so 0.48 s still reads 1.
  Seconds(4.5);
  EXPECT_EQ(Text("HouseAdvert/Countdown"), "1");
  world.LoadScene("Game");  // a reload under the card does not cut it short
  Seconds(0.4);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(world.Find("HouseAdvert/Close")->activeSelf());
  Game::ads->ShowRewarded([&] { ++rewards; });  // the shown one cannot show again
  // The 24 frames before this stop at about 4.92 s, still unpaid; these 12 bring it to about 5.12
  // s and past the end.
  Seconds(0.2);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(world.Find("HouseAdvert/Countdown")->activeSelf());
  ASSERT_TRUE(world.Find("HouseAdvert/Close")->activeSelf());
  Seconds(3);
  EXPECT_EQ(rewards, 1) << "paid once";
  world.Find("HouseAdvert/Close")->GetComponent<ui::Button>()->OnPointerClick({});
  world.Tick(1.0 / 60);
  EXPECT_FALSE(Card());
  Game::ads->ShowRewarded([&] { ++rewards; });  // the one loaded after the close
  EXPECT_TRUE(Card());
}

TEST_F(HouseAdvertsTest, SwitchedToFailTheLoadsLeaveNothingToShow) {
  adverts.failLoads = true;
  // The capture starts before the scene, since the failed load is logged while Start runs.
  LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains(
      LogLevel::Error,
      "Rewarded ad failed to load an ad with error : no house advert: loads are switched to fail"));
  Game::ads->ShowRewarded([] {});
  EXPECT_FALSE(Card());
}

TEST_F(HouseAdvertsTest, ACardMissingFromTheContentFailsToOpenAndTheNextLoadFollows) {
  LogCapture log;
  Start(false);
  int rewards = 0;
  Game::ads->ShowRewarded([&] { ++rewards; });
  EXPECT_TRUE(
      log.Contains(LogLevel::Error,
                   "Rewarded ad failed to open full screen content with error : no templates/ui/HouseAdvert "
                   "in the content"));
  EXPECT_EQ(rewards, 0);
  // The next advert was already loaded when the show failed, so adding the template only now shows
  // that the card is looked up when it is shown, not when it is loaded.
  world.Service<Content>().AddTemplate(HouseAdverts::kCardTemplate, kCard);
  Game::ads->ShowRewarded([&] { ++rewards; });
  EXPECT_TRUE(Card());
}

}  // namespace
}  // namespace klonkaro
