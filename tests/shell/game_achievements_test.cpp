/*
 * Checks when GameAchievements takes a new reading of the player's milestones. The milestones are
 * a snapshot and not a live view of the store: a scene load, a won level, a league result, a
 * finished survival run and a bought upgrade each refresh it. The tests change the saved values or
 * play the event, then compare the snapshot.
 */
#include "shell/game_achievements.h"

#include <gtest/gtest.h>

#include "arena/league_manager.h"
#include "campaign/campaign_fixture.h"
#include "survival/survival_manager.h"
#include "survival/survival_upgrade.h"
#include "widgets/game_button.h"

namespace klonkaro {
namespace {

using testing::CampaignTest;

class GameAchievementsTest : public CampaignTest {
 protected:
  const GameAchievements::Milestones& milestones() { return Game::achievements->milestones(); }
};

TEST_F(GameAchievementsTest, BootAndAWonLevelReadTheMilestonesAfresh) {
  save().SetMaxSurvival(1, 7);
  Prefs::store().SetInt(LeagueManager::ARENA_PLAYED, 1);
  // The values saved above are not seen yet, because nothing since the boot has asked for a new
  // reading.
  EXPECT_EQ(milestones().bestSurvivalWave1, 0);
  Play(0);  // a scene load boots again
  EXPECT_EQ(milestones().bestSurvivalWave1, 7);
  EXPECT_TRUE(milestones().arenaPlayed);
  EXPECT_EQ(milestones().completedLevels, 0);
  Finish(true, 18.5);
  EXPECT_EQ(milestones().completedLevels, 1);
  EXPECT_EQ(milestones().masteredLevels, 1);
}

TEST_F(GameAchievementsTest, ALeagueResultASurvivalRunAndAnUpgradeEachCheckAgain) {
  auto& league = world.CreateObject("League").AddComponent<LeagueManager>();
  league.colorSetups.push_back({Color::white(), {"RED"}, Color::white()});
  league.names = {"ONE", "TWO"};
  EXPECT_EQ(league.PlayerPlace(), 0);  // no table built yet
  league.GetData();                    // builds the table
  LeagueManager::SaveScore(0, 0);
  LeagueManager::SaveScore(1, 5);
  LeagueManager::SaveScore(2, 2);
  const LeagueData data = league.GetData();
  // Finds a row by its index, which stays with a player, and not by its position in the table,
  // which follows the scores.
  auto row = [&data](int index) {
    for (const LeaguePlayer& p : data.players)
      if (p.index == index) return p;
    return LeaguePlayer{};
  };
  // The player goes from 0 to 1 and the opponent from 2 to 1, while the other CPU row keeps 5. The
  // player is therefore second.
  league.HandleResult(row(0), row(2), 1, -1);  // both at 1 now: the tie ranks the player first
  EXPECT_TRUE(milestones().arenaPlayed);
  EXPECT_EQ(milestones().leaguePlace, 2);
  EXPECT_EQ(milestones().leaguePlace, league.GetData().GetPlayer()->place);

  EXPECT_FALSE(milestones().survivalPlayed);
  Obj("Modes/Survival").GetComponent<SurvivalManager>()->HandleFinished(false);
  EXPECT_TRUE(milestones().survivalPlayed);

  // Pays in exactly the price of the upgrade bought below, so the purchase can go through.
  Game::coins->Change(SurvivalUpgrade::GetPrice(2));
  GameObject& upgrade = world.CreateObject("Upgrade");
  upgrade.AddComponent<GameButton>();
  upgrade.AddComponent<SurvivalUpgrade>().upgradeIndex = 2;
  Frames(1);
  upgrade.GetComponent<GameButton>()->action();
  EXPECT_EQ(milestones().survivalUpgrades, 1);
}

}  // namespace
}  // namespace klonkaro
