/*
 * Loads a scene with one handler for each badge type and reads from the activity of its marker
 * whether the badge is up. The tests drive coins, saved flags, the open container, level progress
 * and a settable clock. Handlers look again when an event is raised, so a test changes the state
 * first and then does something that raises one, often a coin change. Progress comes from a stub
 * shell, and time from clockNow, which moves together with the world's ticks.
 */
#include "ui/badge_handler.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "arena/arena_ui.h"
#include "economy/coins_free.h"
#include "economy/coins_manager.h"
#include "economy/coins_screen.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "session/game.h"
#include "session/game_shell.h"
#include "session/save_manager.h"
#include "session/time_manager.h"
#include "survival/survival_manager.h"
#include "survival/survival_upgrade.h"
#include "ui/game_modes_ui.h"
#include "widgets/game_button.h"

namespace klonkaro {
namespace {

// A shell whose level progress a test can set; other containers report 0. Requests to load or
// restart do nothing, so the test scene stays in place.
class ProgressShell final : public GameShell {
 public:
  float levelsProgress = 0;
  void Awake() override { current.Set(*this); }
  float GetProgress01(ContainerType type) const override {
    return type == ContainerType::Levels ? levelsProgress : 0;
  }
  void SetFixed(float) override {}
  void RestartScene() override {}
  void LoadLevel(int) override {}
  void LoadNextLevel() override {}
  void LoadHub() override {}
  void LoadSurvival() override {}
  void LoadBall() override {}
  void LoadArena(bool, int) override {}
  void ShowCurrentModeMenu() override {}
  // The callback is dropped, not delayed, so code that waits for it does not go on in these tests.
  void BlockAndDelayCall(std::function<void()>) override {}
};

// Every badge type on one page, each handler's marker under Markers with its type's name.
constexpr std::array kTypes = {"LevelsMode",
                               "LevelPlay",
                               "CoinsPane",
                               "Undefined",
                               "ResultMenu",
                               "ArenaMode",
                               "ArenaLeagueUnlockable",
                               "ArenaPlay",
                               "ArenaBet0",
                               "ArenaBet1",
                               "ArenaBet2",
                               "ArenaBet3",
                               "SurvivalMode",
                               "SurvivalUpgrade1",
                               "SurvivalUpgrade2",
                               "SurvivalUpgrade3",
                               "SurvivalPlay"};

// Builds the scene from kTypes: a handler under Page and an empty object under Markers for each
// name, joined by a path such as #/Markers/ArenaBet0. Page and Markers are separate roots, so a
// test can close the page with its handlers and still read the markers.
std::string Scene() {
  std::string handlers, markers;
  for (const char* type : kTypes) {
    const std::string name = type;
    // The comma goes before each entry but the first, since one after the last would not be valid
    // JSON.
    handlers += std::string(handlers.empty() ? "" : ",") + R"({ "name": ")" + name +
                R"(", "components": [ { "type": "BadgeHandler", "badgeType": ")" + name +
                R"(", "badge": "#/Markers/)" + name + R"(" } ] })";
    markers += std::string(markers.empty() ? "" : ",") + R"({ "name": ")" + name + R"(" })";
  }
  // The league's bets of 100, 300 and 600 coins, open from the start.
  return R"({"objects": [
  { "name": "Managers", "components": [ { "type": "SaveManager" }, { "type": "TimeManager" }, { "type": "CoinsManager" } ] },
  { "name": "UI", "components": [ { "type": "GameUI", "menu": "#/MainMenu" } ] },
  { "name": "MainMenu", "components": [ { "type": "MainMenu", "arena": "#/MainMenu/Arena" } ], "children": [
    { "name": "Arena", "components": [ { "type": "ArenaUI",
        "matchmake": [ "#/MainMenu/Arena/Bet0", "#/MainMenu/Arena/Bet1", "#/MainMenu/Arena/Bet2" ] } ], "children": [
      { "name": "Bet0", "components": [ { "type": "MatchmakeButton", "bet": 100 } ] },
      { "name": "Bet1", "components": [ { "type": "MatchmakeButton", "bet": 300 } ] },
      { "name": "Bet2", "components": [ { "type": "MatchmakeButton", "bet": 600 } ] } ] } ] },
  { "name": "Upgrade", "components": [ { "type": "GameButton" }, { "type": "SurvivalUpgrade", "upgradeIndex": 0 } ] },
  { "name": "Coins", "active": false, "components": [ { "type": "CoinsScreen" } ] },
  { "name": "Page", "children": [ )" +
         handlers + R"( ] },
  { "name": "Markers", "children": [ )" +
         markers + R"( ] }
]})";
}

// At namespace scope so that the lambda without captures given to CoinsFree can read it.
DateTime clockNow;

class BadgeHandlerTest : public ::testing::Test {
 protected:
  // The order matters. Preferences go to memory before the first save, and the next gift is put an
  // hour ahead before the scene loads, so the CoinsPane marker starts hidden. The two closing
  // ticks run with the shell and the coins screen already in place.
  void SetUp() override {
    Prefs::UseMemory();
    clockNow = DateTime::FromUnixSeconds(1'798'020'000);
    CoinsFree::SetClock([] { return clockNow; });
    SaveManager::SaveTime(CoinsFree::NextFreeTime, clockNow.AddHours(1));
    world.Service<Content>().AddTemplate("scenes/Game", Scene());
    world.LoadSceneNow("Game");
    shell = &world.CreateObject("Shell").AddComponent<ProgressShell>();
    shell->levelsProgress = 0.5f;
    // Coins is laid out inactive, so its screen is registered by hand.
    CoinsScreen::current.Set(*world.Find("Coins")->GetComponent<CoinsScreen>());
    Seconds(0.1);
  }
  // The clock outlives the fixture, so without this later tests in the process would go on reading
  // clockNow.
  void TearDown() override { CoinsFree::SetClock(nullptr); }
  // Moves the clock and the world by the same 0.05 s steps, so saved times and ticks agree. Adding
  // 0.5 rounds to the nearest count: 0.1 s gives 2.5, cut to 2 ticks, and 1.0 s gives 20.
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5); ++i) {
      clockNow = clockNow.AddSeconds(0.05);
      world.Tick(0.05);
    }
  }
  bool Shown(const std::string& marker) { return world.Find("Markers/" + marker)->activeSelf(); }
  ArenaUI& Arena() { return *world.Find("MainMenu/Arena")->GetComponent<ArenaUI>(); }
  // Change takes a difference, so going from 299 to 350 passes 51. The change also makes the
  // handlers look again; tests that need only this step by one coin, as from price - 1 to price -
  // 2, so that the balance really moves.
  void SetCoins(int value) { Game::coins->Change(value - Game::coins->Value()); }

  World world;
  ProgressShell* shell = nullptr;
};

TEST_F(BadgeHandlerTest, CampaignMarkersShowUntilItIsCompleteAndTheModeOneNotInsideItsOwnContainer) {
  EXPECT_TRUE(Shown("LevelsMode"));
  EXPECT_TRUE(Shown("LevelPlay"));
  auto& menu = world.CreateObject("Menu").AddComponent<GameModesUI>();
  menu.levelPackContainer = &world.CreateObject("LevelsContainer");
  menu.ShowLevelPack();
  EXPECT_FALSE(Shown("LevelsMode"));
  EXPECT_TRUE(Shown("LevelPlay"));
  // Setting the field raises no event; the ShowTitle after it does, and both markers are then
  // computed from the new progress.
  shell->levelsProgress = 1;
  menu.ShowTitle();
  EXPECT_FALSE(Shown("LevelsMode"));
  EXPECT_FALSE(Shown("LevelPlay"));
}

TEST_F(BadgeHandlerTest, TheGiftMarkerShowsWithinASecondOfTheGiftAndHidesWhileTheCoinsScreenIsOpen) {
  EXPECT_FALSE(Shown("CoinsPane"));
  // The gift falls due in 0.2 s, but the handler looks at the time only on the second tick, so a
  // whole second has to pass.
  SaveManager::SaveTime(CoinsFree::NextFreeTime, clockNow.AddSeconds(0.2));
  Seconds(1.0);
  EXPECT_TRUE(Shown("CoinsPane"));
  world.Find("Coins")->GetComponent<CoinsScreen>()->Open(0);
  // Read with no tick in between: opening and closing the screen must each update the marker
  // within the call.
  EXPECT_FALSE(Shown("CoinsPane"));
  world.Find("Coins")->GetComponent<CoinsScreen>()->Close();
  EXPECT_TRUE(Shown("CoinsPane"));
}

// A handler that subscribed again without leaving first would raise the counts with each opening.
// Closing the page must take exactly one handler per badge type, 17, off each of the four events.
TEST_F(BadgeHandlerTest, APageOpenedManyTimesLeavesEachHandlerSubscribedOnceAndAClosedOneNotAtAll) {
  const std::array<const EventSink<>*, 4> events = {&CoinsManager::OnChanged, &SurvivalUpgrade::OnUpgraded(),
                                                    &ArenaUI::OnBetSelected, &GameModesUI::OnContainerShown};
  std::array<size_t, 4> before{};
  // Other objects may listen to these events too, so the counts are compared with a baseline and
  // not with fixed numbers.
  for (size_t i = 0; i < events.size(); ++i) before[i] = events[i]->handlerCount();
  GameObject& page = *world.Find("Page");
  for (int i = 0; i < 5; ++i) {
    page.SetActive(false);
    page.SetActive(true);
  }
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i]->handlerCount(), before[i]) << i;
  const size_t secondTickBefore = TimeManager::OnSecondTick.handlerCount();
  page.SetActive(false);
  for (size_t i = 0; i < events.size(); ++i)
    EXPECT_EQ(events[i]->handlerCount(), before[i] - kTypes.size()) << i;
  EXPECT_EQ(TimeManager::OnSecondTick.handlerCount(), secondTickBefore - 1);  // the coin counter's only
  shell->levelsProgress = 1;  // recomputed when the page opens again
  page.SetActive(true);
  EXPECT_FALSE(Shown("LevelPlay"));
}

// ArenaMode stands for two things in turn: that the league's price can be paid while it is locked,
// and that a bet can be placed once it is open. So it stays up through the unlock, while the
// league's own marker goes.
TEST_F(BadgeHandlerTest, TheLeagueUnlockMarkerComesWithTheCoinChangeThatCoversThePriceAndGoesWithTheUnlock) {
  SetCoins(ArenaUI::price - 1);
  EXPECT_FALSE(Shown("ArenaLeagueUnlockable"));
  EXPECT_FALSE(Shown("ArenaMode"));
  SetCoins(2 * ArenaUI::price);
  EXPECT_TRUE(Shown("ArenaLeagueUnlockable"));
  EXPECT_TRUE(Shown("ArenaMode"));
  Arena().Unlock();
  EXPECT_FALSE(Shown("ArenaLeagueUnlockable"));
  EXPECT_TRUE(Shown("ArenaMode"));  // now for the 100 bet the balance covers
}

TEST_F(BadgeHandlerTest, BetsNeverShowOnTheArenaModeWhileTheLeagueIsLocked) {
  SetCoins(ArenaUI::price - 1);
  // There is a higher bet to offer, so only the lock keeps the marker down here.
  EXPECT_TRUE(Arena().HasHigherBet());
  EXPECT_FALSE(Shown("ArenaMode"));
  SaveManager::SaveBool(ArenaUI::UnlockedKey, true);
  SetCoins(ArenaUI::price - 2);
  EXPECT_TRUE(Shown("ArenaMode"));
  // Apart from one coin, the open container is all that changes: inside the arena its mode marker
  // has nothing left to point to.
  GameModesUI::Current = ContainerType::Arena;
  SetCoins(ArenaUI::price - 3);
  EXPECT_FALSE(Shown("ArenaMode"));
}

TEST_F(BadgeHandlerTest, BetMarkersPointAtTheFirstAffordableBetAboveTheLastOneUsed) {
  SaveManager::SaveBool(ArenaUI::UnlockedKey, true);
  ArenaUI::highestUsedBet = 100;
  SetCoins(299);
  EXPECT_FALSE(Shown("ArenaMode"));  // 300 is not covered, 100 has been used
  // With 100 already used, 300 is the next bet up, and 350 coins cover it. The play marker follows
  // the chosen bet, while the marker of a bet button also depends on that button not being the
  // chosen one.
  Arena().bet = 300;
  SetCoins(350);
  EXPECT_TRUE(Shown("ArenaPlay"));  // the chosen bet is the higher one
  EXPECT_TRUE(Shown("ArenaBet0"));
  EXPECT_FALSE(Shown("ArenaBet1"));  // the chosen one
  EXPECT_TRUE(Shown("ArenaBet2"));
  EXPECT_FALSE(Shown("ArenaBet3"));  // no such button on this pane
}

TEST_F(BadgeHandlerTest, UpgradeMarkersFollowTheBalanceAndThePriceOfTheLevelJustBought) {
  SetCoins(SurvivalUpgrade::GetPrice(0) - 1);
  // The scene has a button for the first upgrade only; the markers of the other two work without
  // one.
  for (const char* marker :
       {"SurvivalMode", "SurvivalUpgrade1", "SurvivalUpgrade2", "SurvivalUpgrade3", "SurvivalPlay"})
    EXPECT_FALSE(Shown(marker)) << marker;
  SetCoins(1000);
  for (const char* marker :
       {"SurvivalMode", "SurvivalUpgrade1", "SurvivalUpgrade2", "SurvivalUpgrade3", "SurvivalPlay"})
    EXPECT_TRUE(Shown(marker)) << marker;
  // 700 left covers the other upgrades' 300 but not this one's next 800.
  world.Find("Upgrade")->GetComponent<GameButton>()->action();
  EXPECT_FALSE(Shown("SurvivalUpgrade1"));
  EXPECT_TRUE(Shown("SurvivalUpgrade2"));
  GameModesUI::Current = ContainerType::Survival;
  // 1001 coins cover the next 800 as well, so only the open container can keep the mode marker
  // down.
  SetCoins(1001);
  EXPECT_FALSE(Shown("SurvivalMode"));
}

TEST_F(BadgeHandlerTest, TheSurvivalPlayMarkerGoesForGoodOnceSurvivalHasBeenPlayed) {
  SetCoins(1000);
  EXPECT_TRUE(Shown("SurvivalPlay"));
  // Finishing a run is what marks survival as played. The balance then rises, so a lack of coins
  // cannot be why the play marker goes.
  world.CreateObject("Survival").AddComponent<SurvivalManager>().HandleFinished(false);
  SetCoins(2000);
  EXPECT_FALSE(Shown("SurvivalPlay"));
  EXPECT_TRUE(Shown("SurvivalUpgrade1"));
  // Opening the page computes the markers afresh, so the play marker must stay down because of
  // remembered state, not because of the last event.
  world.Find("Page")->SetActive(false);
  world.Find("Page")->SetActive(true);
  EXPECT_FALSE(Shown("SurvivalPlay"));
}

TEST_F(BadgeHandlerTest, UndefinedAndResultMenuMarkersNeverShowWhateverTheState) {
  SaveManager::SaveTime(CoinsFree::NextFreeTime, clockNow);
  SetCoins(100'000);
  Seconds(1.0);
  // Shows that the handlers did look again with the gift due; without it, the two hidden markers
  // below could simply be out of date.
  ASSERT_TRUE(Shown("CoinsPane"));
  EXPECT_FALSE(Shown("Undefined"));
  EXPECT_FALSE(Shown("ResultMenu"));
}

}  // namespace
}  // namespace klonkaro
