/*
 * Plays arena matches from the first bout to the last and checks what each knockout leads to: a
 * point, HUD texts, slow motion, then either a new bout or the league update. Scores outlive the
 * scene reload between bouts, while the stage is made anew, so stage() and Fighter() are called
 * again after every wait. The waits are written as 1 s of slow motion plus the delay that follows
 * it.
 */
#include "arena/arena_stage.h"

#include <gtest/gtest.h>

#include "arena/arena_fixture.h"
#include "arena/league_manager.h"
#include "arena/score_manager.h"
#include "platform/core/log.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"
#include "presentation/painter.h"
#include "session/time_manager.h"

namespace klonkaro {
namespace {

using testing::ArenaTest;

class ArenaStageTest : public ArenaTest {
 protected:
  std::string Text(const char* path) { return world.Find(path)->GetComponent<ui::Text>()->text; }
  // The pip is given with its side, so "P0/A" looks at HUD/P0/A/Fill.
  bool Filled(const char* pip) { return world.Find(std::string("HUD/") + pip + "/Fill")->activeSelf(); }
};

TEST_F(ArenaStageTest, LeagueMatchWonOverTwoBoutsScoresReloadsAndUpdatesTheLeague) {
  MiddleLeague();
  gm().LoadArena(true, 0);
  Frames(2);
  ASSERT_EQ(stage().actors.size(), 2u) << "two match players, two fighters";
  // Copies, so that the checks at the end can compare the stored league scores with those from
  // before the match.
  const LeaguePlayer player = ArenaSpawner::players[0], rival = ArenaSpawner::players[1];
  EXPECT_EQ(Fighter(0).health, 1) << "the rules' health";
  EXPECT_EQ(Fighter(1).GetComponentInParent<Painter>()->color, rival.color);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Text("HUD/P1/Name"), rival.name);
  EXPECT_FALSE(world.Find("HUD/P0/C")->activeSelf()) << "two pips for a target of 2";

  KnockOut(1);
  EXPECT_EQ(ScoreManager::GetScore(0), 1);
  EXPECT_EQ(Text("HUD/Scorer"), "PLAYER");
  EXPECT_EQ(Text("HUD/Says"), "SCORES");
  EXPECT_LT(Time::timeScale(), 0.5f) << "slow motion";
  // Held as a Ref because the stage dies with its scene; the Ref then reads false.
  Ref<ArenaStage> firstBout = &stage();
  Seconds(1 + 1.5);
  Frames(2);
  EXPECT_FALSE(firstBout) << "the next bout is a new scene";
  EXPECT_TRUE(Filled("P0/A")) << "the point stays shown";
  EXPECT_FALSE(Filled("P0/B"));
  EXPECT_EQ(ScoreManager::GetScore(0), 1);

  // The second point reaches the target of 2, so this knockout ends the match and not just the
  // bout.
  KnockOut(1);
  EXPECT_EQ(Text("HUD/Says"), "WINS!");
  EXPECT_TRUE(stage().isEnd());
  // Brackets the league update: 3.4 s after the knockout nothing is stored yet, 0.2 s later it is.
  Seconds(1 + 2.4);
  EXPECT_EQ(LeagueManager::LoadScore(rival.index), rival.score) << "not before 2.5 s";
  Seconds(0.2);
  EXPECT_EQ(LeagueManager::LoadScore(0), player.score + 2);
  // The loser drops one point but stops at 0, hence the max for a rival that had nothing to lose.
  EXPECT_EQ(LeagueManager::LoadScore(rival.index), std::max(rival.score - 1, 0));
  EXPECT_EQ(Game::time->MainTimeScale(), 0);
  EXPECT_TRUE(stage().isEnd()) << "no reload after the final bout";
}

TEST_F(ArenaStageTest, AKnockoutLeavingTwoTeamsStandingScoresNothing) {
  gm().LoadArena(false, 0);
  Frames(2);
  TeamSet extra{0, false, Color::white(), 0, {0, 0, -3}, 0, 1};  // a second fighter of team 0
  ArenaSpawner& spawner = *world.FindObjectOfType<ArenaSpawner>();
  ActorBody& second = *spawner.Spawn(extra, true)->GetComponentInChildren<ActorBody>();
  // Its team mate and team 1 still stand, so the bout is undecided: no point and no slow motion.
  second.Damage(1);
  EXPECT_FALSE(ScoreManager::HasScore());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  KnockOut(1);
  EXPECT_EQ(ScoreManager::GetScore(0), 1);
  KnockOut(0);  // the winner down during the slow motion: already decided
  // Team 1 gets no entry at all, not even one of 0, for the knockout that came after the decision.
  EXPECT_EQ(ScoreManager::teamScores().size(), 1u);
}

TEST_F(ArenaStageTest, TwoPlayerMatchLeavesTheLeagueAlone) {
  MiddleLeague();
  gm().LoadArena(false, 0);
  for (int bout = 0; bout < 2; ++bout) {
    Frames(2);
    KnockOut(0);
    // Longer than the 3.5 s after which a league match would be stored, so the unchanged scores
    // below are not merely early.
    Seconds(1 + 2.6);
  }
  EXPECT_EQ(ScoreManager::GetScore(1), 2);
  EXPECT_EQ(LeagueManager::LoadScore(0), 5);
  EXPECT_EQ(LeagueManager::LoadScore(1), 2);
  EXPECT_FALSE(Prefs::store().HasKey(LeagueManager::ARENA_PLAYED));
}

TEST_F(ArenaStageTest, AWinnerBeyondTheTwoSidesLeavesTheLeagueAloneWithAnError) {
  MiddleLeague();
  gm().LoadArena(true, 0);
  // Both changes are made after LoadArena and before the restart, so that the bout played has
  // three fighters and ends at one point.
  ArenaSpawner::players.push_back({0, "THIRD", 0, 9, Color::white(), false});
  Game::arenaScore->targetScore = 1;
  gm().RestartScene();
  Frames(2);
  ASSERT_EQ(stage().actors.size(), 3u);
  // Leaves teams 1 and 2 standing and scores nothing; the next knockout makes team 2 the winner,
  // an index beyond the two league sides.
  KnockOut(0);
  KnockOut(1);
  EXPECT_TRUE(stage().isEnd());
  // Capturing starts after the knockouts, so the error must come during the wait, when the league
  // update is due.
  LogCapture log;
  Seconds(1 + 2.6);
  EXPECT_TRUE(log.Contains(
      LogLevel::Error, "an arena match ended with team 2 of 3 match players; the league is left as it is"));
  EXPECT_EQ(LeagueManager::LoadScore(0), 5);
  EXPECT_FALSE(Prefs::store().HasKey(LeagueManager::ARENA_PLAYED));
}

}  // namespace
}  // namespace klonkaro
