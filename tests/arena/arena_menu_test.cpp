/*
 * Drives the arena menu from the button press to the result screen, inside the fixture's scene.
 * Most tests set the league and the balance, open the pane, press a button by path and then step
 * time to see coins, active flags and texts change. The time steps matter, because the match load,
 * the bouts and the payout each come some time after the action that causes them.
 */
#include <gtest/gtest.h>

#include "arena/arena_fixture.h"
#include "arena/arena_result_ui.h"
#include "arena/arena_ui.h"
#include "arena/league_leaderboard.h"
#include "arena/matchmake_button.h"
#include "arena/score_manager.h"
#include "economy/coins_manager.h"
#include "economy/coins_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "session/routing_state.h"

namespace klonkaro {
namespace {

using testing::ArenaTest;

class ArenaMenuTest : public ArenaTest {
 protected:
  void OpenPane(int coins) {
    // Change takes a difference, so the target balance is turned into one: with 200 held,
    // OpenPane(100) changes it by -100.
    Game::coins->Change(coins - Game::coins->Value());
    world.Find("Pane")->SetActive(true);
    Frames(1);
  }
  ArenaUI& pane() { return *world.Find("Pane")->GetComponent<ArenaUI>(); }
  // Calls the Button directly, without a raycast, so neither the blocker nor an overlapping screen
  // can stop the press.
  void Press(const char* path) { world.Find(path)->GetComponent<ui::Button>()->OnPointerClick({}); }
  // Reads the object's own flag, so a child can count as active under an inactive parent.
  bool Active(const char* path) { return world.Find(path)->activeSelf(); }
  std::string Text(const char* path) { return world.Find(path)->GetComponent<ui::Text>()->text; }
  bool ArenaLoaded() { return RoutingState::Get().selectedStageMode == GameModeType::Arena; }
};

// Balances of 999 and 1000 pin the price: the first press spends nothing, the second leaves 0.
TEST_F(ArenaMenuTest, UnlockNeedsTheFullPrice) {
  OpenPane(999);
  EXPECT_FALSE(ArenaUI::CanUnlockLeague());
  Press("Pane/Unlock");
  EXPECT_EQ(Game::coins->Value(), 999);
  EXPECT_TRUE(CoinsScreen::IsOpened());
  EXPECT_TRUE(Active("Pane/Locked"));
  CoinsScreen::current->Close();

  Game::coins->Change(1);
  EXPECT_TRUE(ArenaUI::CanUnlockLeague());
  Press("Pane/Unlock");
  EXPECT_EQ(Game::coins->Value(), 0);
  EXPECT_FALSE(Active("Pane/Locked"));
  EXPECT_TRUE(ArenaUI::IsUnlockedLeague());
  EXPECT_EQ(Prefs::store().GetInt(ArenaUI::UnlockedKey, 0), 1);
  EXPECT_FALSE(ArenaUI::CanUnlockLeague()) << "once";
}

TEST_F(ArenaMenuTest, ABetIsPaidUpFrontAndLoadsTheMatchAfterTheBlock) {
  MiddleLeague();
  OpenPane(99);
  Press("Pane/Bet100");
  EXPECT_EQ(Game::coins->Value(), 99) << "unaffordable: nothing is spent";
  EXPECT_TRUE(CoinsScreen::IsOpened());
  // Longer than the block before a match, so a load wrongly scheduled by the refused bet would
  // show up here.
  Seconds(2);
  EXPECT_FALSE(ArenaLoaded());

  CoinsScreen::current->Close();
  Game::coins->Change(1);
  Press("Pane/Bet100");
  EXPECT_EQ(Game::coins->Value(), 0);
  EXPECT_EQ(ArenaUI::highestUsedBet, 100);
  EXPECT_TRUE(Active("UI/Blocker"));
  // 85 frames, about 1.42 s, must still be too early; the 13 that follow make 98, about 1.63 s,
  // and the match must be loaded by then.
  Seconds(1.4);
  EXPECT_FALSE(ArenaLoaded());
  Seconds(0.2);
  EXPECT_FALSE(Active("UI/Blocker"));
  EXPECT_TRUE(ArenaLoaded());
  EXPECT_EQ(ArenaResultUI::bet, 100);
}

TEST_F(ArenaMenuTest, APlaceLockedBetOpensAtItsPlace) {
  MiddleLeague();  // the player third
  OpenPane(1000);
  auto& bet = *world.Find("Pane/Bet300")->GetComponent<MatchmakeButton>();
  EXPECT_TRUE(bet.IsAvailable());
  EXPECT_TRUE(Active("Pane/Bet300/Open"));

  LeagueManager::SaveScore(0, 3);  // fourth, once a table refreshes the reference
  EXPECT_TRUE(bet.IsAvailable());
  // Until this table is created the bet still goes by third place, so the new score alone leaves
  // it open.
  world.CreateObject("Table").AddComponent<LeagueLeaderboard>();
  EXPECT_FALSE(bet.IsAvailable());
  EXPECT_FALSE(world.Find("Pane/Bet300")->GetComponent<ui::Button>()->interactable);
  EXPECT_TRUE(Active("Pane/Bet300/Locked"));
  EXPECT_FALSE(Active("Pane/Bet300/Open"));
  Press("Pane/Bet300");
  EXPECT_EQ(Game::coins->Value(), 1000) << "a locked button stakes nothing";
}

TEST_F(ArenaMenuTest, ResultsPayTwiceTheStakeOnAWinAndNothingOnALoss) {
  struct Case {
    int koTeam;  // the side knocked out in both bouts
    const char* player;
    const char* opponent;
    int coins;
    const char* diff;
  };
  // The stake of 100 empties the balance, so 200 after a win is twice the stake and 0 after a loss
  // means nothing came back.
  for (const Case& c : {Case{1, "WIN", "DEFEATED", 200, "+2"}, Case{0, "DEFEATED", "WIN", 0, "-1"}}) {
    SCOPED_TRACE(c.player);
    MiddleLeague();
    OpenPane(100);
    Press("Pane/Bet100");
    // Runs past the block, so the stage exists before Fighter looks for a body.
    Seconds(1.6);
    for (int bout = 0; bout < 2; ++bout) {
      Frames(2);
      KnockOut(c.koTeam);
      Seconds(1 + 2.6);
    }
    EXPECT_TRUE(Active("UI/Result"));
    EXPECT_EQ(Text("UI/Result/PlayerResult"), c.player);
    EXPECT_EQ(Text("UI/Result/OpponentResult"), c.opponent);
    EXPECT_EQ(Text("UI/Result/Player/Place"), "3") << "the place before the match";
    Seconds(4);
    EXPECT_EQ(Game::coins->Value(), c.coins);
    EXPECT_EQ(Active("UI/Result/Earnings"), c.coins > 0);
    EXPECT_EQ(Text("UI/Result/Diff"), c.diff);
    // Hiding the result and the pane lets the next case enable them afresh; MiddleLeague resets
    // the scores that this match changed.
    world.Find("UI/Result")->SetActive(false);
    world.Find("Pane")->SetActive(false);
  }
}

// Place and Diff start active in the scene, so finding them inactive shows that the result screen
// turned them off.
TEST_F(ArenaMenuTest, TwoPlayerResultHasNoLeagueAndNoEarnings) {
  gm().LoadArena(false, 0);
  for (int bout = 0; bout < 2; ++bout) {
    Frames(2);
    KnockOut(0);
    Seconds(1 + 2.6);
  }
  Seconds(3);
  EXPECT_EQ(Text("UI/Result/PlayerResult"), "DEFEATED");
  EXPECT_EQ(Text("UI/Result/OpponentResult"), "WIN");
  EXPECT_FALSE(Active("UI/Result/Player/Place"));
  EXPECT_FALSE(Active("UI/Result/Diff"));
  EXPECT_FALSE(Active("UI/Result/Earnings"));
}

}  // namespace
}  // namespace klonkaro
