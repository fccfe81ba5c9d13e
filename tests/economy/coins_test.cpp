/*
 * Tests the coin economy on a small scene with its managers, a counter, an icon and a coins screen
 * that holds a timed gift and an advert reward. A starting balance is stored before the scene
 * loads; the tests then press buttons or call the managers and read back texts, events and the
 * balance. Adverts, notifications and the gift's clock are swapped through static setters that
 * outlast a test, so they are set before and put back after it. Counting runs on world ticks and
 * the gift on the swapped clock, so a test must move the right one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "economy/coins_free.h"
#include "economy/coins_manager.h"
#include "economy/coins_panel.h"
#include "economy/coins_screen.h"
#include "platform/core/log.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/services/notifications/local_notifications.h"
#include "platform/store/prefs.h"
#include "platform/store/store_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/fake_adverts.h"
#include "session/game.h"
#include "session/save_manager.h"
#include "ui/game_ui.h"
#include "widgets/game_button.h"

namespace klonkaro {
namespace {

// The Coins object starts inactive, so the gift and advert below it are not active until a test
// opens the screen.
constexpr const char* kScene = R"({"objects": [
  { "name": "Managers", "components": [ { "type": "SaveManager" }, { "type": "TimeManager" }, { "type": "CoinsManager" } ] },
  { "name": "Ads", "components": [ { "type": "AdsManager" } ] },
  { "name": "Notifications", "components": [ { "type": "NotificationsManager" } ] },
  { "name": "UI", "components": [ { "type": "GameUI", "coins": "#/UI/Coins" } ],
    "children": [
      { "name": "Counter", "components": [ { "type": "RectTransform" }, { "type": "Text" }, { "type": "LabelUI" },
          { "type": "Button" }, { "type": "CoinsPanel" } ] },
      { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "JumpOnCoinUpdate" } ] },
      { "name": "Coins", "active": false, "components": [ { "type": "CoinsScreen", "spendContainer": "#/UI/Coins/Spend",
          "spendAmountLabel": "#/UI/Coins/Spend/Amount" } ],
        "children": [
          { "name": "Spend", "children": [ { "name": "Amount", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] } ] },
          { "name": "Free", "components": [ { "type": "CoinsFree", "button": "#/UI/Coins/Free/Claim",
              "timerLabel": "#/UI/Coins/Free/Timer" } ],
            "children": [ { "name": "Claim", "components": [ { "type": "Button" } ] },
                          { "name": "Timer", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] } ] },
          { "name": "Advert", "components": [ { "type": "Button" }, { "type": "GameButton", "isVibro": false },
              { "type": "CoinsRewarded", "button": "#/UI/Coins/Advert" } ] },
          { "name": "Close", "components": [ { "type": "Button" }, { "type": "CloseCoinsScreenButton" } ] } ] } ] }
]})";

// 2026-12-23 10:00:00 and on, as the tests move it.
DateTime clockNow = DateTime::FromUnixSeconds(1'798'020'000);

// Keeps the reminders in the order they were asked for instead of handing them to the device, so
// tests can compare text and time.
class FakeNotifications final : public LocalNotifications {
 public:
  void Schedule(std::string_view header, std::string_view body, DateTime time) override {
    // The views are copied into strings, because the text they point to need not outlive the call.
    scheduled.push_back({std::string(header), std::string(body), time});
  }
  struct Entry {
    std::string header, body;
    DateTime time;
  };
  std::vector<Entry> scheduled;
};

// Counts the writes, to see which changes save at once.
class CountingBackend final : public StoreBackend {
 public:
  // The store owns this backend, so the count lives in the test and is held by reference; it has
  // to outlive the store's last write.
  explicit CountingBackend(int& writes) : writes_(writes) {}
  StoreRead Read() override { return {}; }
  StoreOutcome Write(std::string_view) override {
    ++writes_;
    // Reports success, so the store has no failed write to deal with.
    return {true, {}};
  }
  StoreOutcome SetAside() override { return {true, "memory"}; }
  std::string Describe() const override { return "counting"; }

 private:
  int& writes_;
};

// Gives each test an empty in-memory store, a fixed start time and fakes for adverts and
// notifications. Load has to be called before the helpers that look up objects or managers.
class CoinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::UseMemory();
    // clockNow is shared by the whole file and moved by some tests, so it is set back here.
    clockNow = DateTime::FromUnixSeconds(1'798'020'000);
    CoinsFree::SetClock([] { return clockNow; });
    // The setter returns the one it replaces, which is kept for TearDown.
    previousNotifications = LocalNotifications::SetCurrent(&notifications);
    previousAdverts = RewardedAdverts::SetCurrent(&adverts);
    world.Service<Content>().AddTemplate("scenes/Game", kScene);
  }
  void TearDown() override {
    CoinsFree::SetClock(nullptr);
    // The fakes are members and die with the test, so the static pointers must not be left on
    // them.
    LocalNotifications::SetCurrent(previousNotifications);
    RewardedAdverts::SetCurrent(previousAdverts);
  }
  void Load(int balance = 0) {
    // Stored before the load, so that the managers of the new scene find this balance.
    Prefs::store().SetInt("coins", balance);
    world.LoadSceneNow("Game");
    Frames(2);
  }
  void Frames(int n, double dt = 0.05) {
    // Ticks the world but leaves clockNow alone, so the gift's remaining time does not change;
    // Wait moves both.
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
  // Moves the device clock and the world together.
  void Wait(double seconds) {
    // Adding 0.05 over and over is not exact. The small margin prevents an extra step when the sum
    // lands just under the target.
    for (double t = 0; t < seconds - 1e-9; t += 0.05) {
      clockNow = clockNow.AddSeconds(0.05);
      world.Tick(0.05);
    }
  }
  GameObject& Obj(const char* path) { return *world.Find(path); }
  std::string Text(const char* path) { return Obj(path).GetComponent<ui::Text>()->text; }
  void Click(const char* path) { Obj(path).GetComponent<ui::Button>()->OnPointerClick({}); }
  CoinsManager& coins() { return *Game::coins; }
  CoinsScreen& screen() { return *Game::ui->coins; }

  World world;
  FakeNotifications notifications;
  FakeAdverts adverts;
  LocalNotifications* previousNotifications = nullptr;
  RewardedAdverts* previousAdverts = nullptr;
};

TEST_F(CoinsTest, ChangeClampsAtZeroSavesAndTellsOnlyOnRealChanges) {
  int writes = 0;
  // Takes the place of the memory store from SetUp, and must come before Load, which stores the
  // balance in the current store.
  Prefs::Install(std::make_unique<KeyValueStore>(std::make_unique<CountingBackend>(writes)));
  Load(300);
  // Loading may write too, so later counts are measured from here.
  const int writesAtLoad = writes;
  int changes = 0;
  Subscription s = CoinsManager::OnChanged.Subscribe([&] { ++changes; });
  LogCapture log;
  // A change of zero must leave no trace: no log line, no event and no write.
  coins().Change(0);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(writes, writesAtLoad);
  // 300 - 1000 is below zero, so the balance stops at 0, with one event for the whole change.
  coins().Change(-1000);
  EXPECT_EQ(coins().Value(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Coins updated: 0"));
  EXPECT_EQ(changes, 1);
  coins().Change(45);
  EXPECT_EQ(Prefs::store().GetInt("coins"), 45);
  // Two real changes so far, -1000 and +45, with one write for each.
  EXPECT_EQ(writes, writesAtLoad + 2);
  // The balance is 45, so even this first payment would overflow an int without the limit; the
  // next one starts from the limit itself.
  coins().Change(std::numeric_limits<int>::max());
  coins().Change(1000);
  EXPECT_EQ(coins().Value(), std::numeric_limits<int>::max()) << "a huge payment saturates";
}

TEST_F(CoinsTest, ANegativeStoredBalanceReadsAsZero) {
  Load(-40);
  EXPECT_EQ(coins().Value(), 0);
  // Counts up from 0, not from the stored -40, which would give -35.
  coins().Change(5);
  EXPECT_EQ(coins().Value(), 5);
}

TEST_F(CoinsTest, SpendingMoreThanTheBalanceOpensTheScreenWithThePrice) {
  Load(50);
  EXPECT_FALSE(coins().TrySpend(80));
  EXPECT_EQ(coins().Value(), 50);
  EXPECT_TRUE(CoinsScreen::IsOpened());
  EXPECT_TRUE(Obj("UI/Coins/Spend").activeSelf());
  // The label shows the full price of 80, not the 30 that are missing.
  EXPECT_EQ(Text("UI/Coins/Spend/Amount"), "80");
  screen().Close();
  // A price equal to the balance can be paid and leaves 0.
  EXPECT_TRUE(coins().TrySpend(50));
  EXPECT_EQ(coins().Value(), 0);
  EXPECT_FALSE(CoinsScreen::IsOpened());
}

TEST_F(CoinsTest, TextHasThousandsSeparators) {
  EXPECT_EQ(CoinsManager::GetText(1234567), "1,234,567");
  EXPECT_EQ(CoinsManager::GetText(999), "999");
  EXPECT_EQ(CoinsManager::GetText(0), "0");
}

TEST_F(CoinsTest, CounterOpensTheScreenWithoutASpendLineAndWaitsForItToClose) {
  Load(10);
  int changes = 0;
  Subscription s = CoinsScreen::OnStateChange.Subscribe([&] { ++changes; });
  Click("UI/Counter");
  EXPECT_TRUE(CoinsScreen::IsOpened());
  EXPECT_FALSE(Obj("UI/Coins/Spend").activeSelf());
  // The counter cannot be pressed again while the screen it opened is showing.
  EXPECT_FALSE(Obj("UI/Counter").GetComponent<ui::Button>()->interactable);
  Frames(1);
  Click("UI/Coins/Close");
  EXPECT_FALSE(CoinsScreen::IsOpened());
  EXPECT_TRUE(Obj("UI/Counter").GetComponent<ui::Button>()->interactable);
  screen().Close();  // already closed: no event
  // One event for the opening and one for the first Close.
  EXPECT_EQ(changes, 2);
}

TEST_F(CoinsTest, FirstLaunchWithTheCoinsScreenFirstHasTheGiftAtOnce) {
  Load();
  // The order matters: here the screen opens before anything has called HasFree, and the gift is
  // ready. The next test asks first and gets another result.
  screen().Open(0);
  Frames(1);
  EXPECT_TRUE(CoinsFree::HasFree());
  EXPECT_TRUE(Obj("UI/Coins/Free/Claim").activeSelf());
  EXPECT_FALSE(Obj("UI/Coins/Free/Timer").activeSelf());
}

TEST_F(CoinsTest, FirstLaunchAskingFirstWaitsAnHour) {
  Load();
  // With no time stored yet, this question also stores one an hour ahead, so asking changes the
  // state.
  EXPECT_FALSE(CoinsFree::HasFree());
  EXPECT_EQ(SaveManager::LoadTime(CoinsFree::NextFreeTime, {}), clockNow.AddHours(1));
  screen().Open(0);
  Frames(1);
  EXPECT_FALSE(Obj("UI/Coins/Free/Claim").activeSelf());
  EXPECT_EQ(Text("UI/Coins/Free/Timer"), "1:00:00");
  clockNow = clockNow.AddHours(1);
  // The moment itself counts: at exactly the stored time the gift is ready.
  EXPECT_TRUE(CoinsFree::HasFree());
}

TEST_F(CoinsTest, AClaimPaysAndComesBackEightHoursLater) {
  Load();
  screen().Open(0);
  Frames(1);
  // Kept from before the click, because the eight hours are measured from the claim.
  const DateTime claimed = clockNow;
  Click("UI/Coins/Free/Claim");
  EXPECT_EQ(coins().Value(), 100);
  EXPECT_FALSE(Obj("UI/Coins/Free/Claim").activeSelf());
  Frames(1);  // the reminder waits a frame for the player's permission
  ASSERT_EQ(notifications.scheduled.size(), 1u);
  EXPECT_EQ(notifications.scheduled[0].header, "KLONKARO");
  EXPECT_EQ(notifications.scheduled[0].body, "Get daily FREE COINS \xF0\x9F\xA5\x8A");
  EXPECT_EQ(notifications.scheduled[0].time, claimed.AddHours(8));
  Wait(1.0);  // the second tick refreshes the countdown
  // Eight hours less the second just waited. The frame before it did not move the clock.
  EXPECT_EQ(Text("UI/Coins/Free/Timer"), "7:59:59");
  clockNow = claimed.AddHours(8).AddSeconds(-1);
  EXPECT_FALSE(CoinsFree::HasFree());
  clockNow = claimed.AddHours(8);
  // The clock has already reached the time, but the screen needs ticks to notice and bring the
  // button back.
  Wait(1.0);
  EXPECT_TRUE(Obj("UI/Coins/Free/Claim").activeSelf());
  Click("UI/Coins/Free/Claim");
  Frames(1);
  ASSERT_EQ(notifications.scheduled.size(), 2u) << "each claim its own one-time reminder";
  // Counted from this claim, which came a second after the gift was due, not from the earlier due
  // time.
  EXPECT_EQ(notifications.scheduled[1].time, clockNow.AddHours(8));
}

TEST_F(CoinsTest, APastOrFarGiftTimeShowsAsHoursOnly) {
  Load();
  SaveManager::SaveTime(CoinsFree::NextFreeTime, clockNow.AddHours(30).AddSeconds(65));
  screen().Open(0);
  Frames(1);
  // 30 hours and 65 seconds: the hours run past 24 without turning into days, and the 65 seconds
  // become 1:05.
  EXPECT_EQ(Text("UI/Coins/Free/Timer"), "30:01:05");
  SaveManager::SaveTime(CoinsFree::NextFreeTime, clockNow.AddSeconds(-5));
  EXPECT_TRUE(CoinsFree::HasFree());
}

TEST_F(CoinsTest, RewardedAdvertPaysOnlyWhenWatched) {
  Load();
  screen().Open(0);
  Frames(1);
  auto& advert = *Obj("UI/Coins/Advert").GetComponent<GameButton>();
  advert.HandleButton();
  EXPECT_EQ(coins().Value(), 200);
  adverts.rewardEarned = false;  // closed before the end
  advert.HandleButton();
  EXPECT_EQ(coins().Value(), 200);
  adverts.failLoads = true;  // the next one never comes
  adverts.rewardEarned = true;
  advert.HandleButton();
  // The first press still shows an advert and pays 200 more. This one finds none, so the balance
  // stays at 400 and three adverts were shown.
  advert.HandleButton();
  EXPECT_EQ(coins().Value(), 400);
  EXPECT_EQ(adverts.shown, 3);
}

TEST_F(CoinsTest, CounterCountsFromTheLastShownNumberAcrossAReload) {
  Load(40);
  EXPECT_EQ(Text("UI/Counter"), "40");
  coins().Change(1960);
  Frames(30);  // 1.5 s
  EXPECT_EQ(Text("UI/Counter"), "2,000");
  // The scene is reloaded before any tick, so the balance is 2500 while the counter still shows
  // 2,000.
  coins().Change(500);
  world.LoadSceneNow("Game");
  // A tick of zero length lets the new scene run once without moving the count.
  world.Tick(0.0);
  EXPECT_EQ(Text("UI/Counter"), "2,000");  // the new counter starts where the old one was
  // Looked up after the reload, which builds the scene's objects anew.
  auto& icon = *Obj("UI/Icon").GetComponent<ui::RectTransform>();
  Frames(10);  // 0.5 s of the 1 s count
  const int midway = CoinsPanel::displayedValue;
  EXPECT_GT(midway, 2000);
  EXPECT_LT(midway, 2500);
  // While the number counts, the icon is below its resting place.
  EXPECT_LT(icon.anchoredPosition().y, 0);
  // 22 frames make 1.1 s, just past the 1 s count.
  Frames(12);
  EXPECT_EQ(Text("UI/Counter"), "2,500");
  // The icon gets another 0.6 s to come to rest after the number has stopped.
  Frames(12);
  EXPECT_FLOAT_EQ(icon.anchoredPosition().y, 0);
}

}  // namespace
}  // namespace klonkaro
