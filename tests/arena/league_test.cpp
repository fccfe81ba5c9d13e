/*
 * Checks how the league is built, seeded, sorted and changed by results. The store keeps one score
 * per save index, and GetData turns these into a list sorted by score. A row's save index, its
 * zero-based position in that list and its place, which counts from 1, are therefore three
 * different numbers. Tests that need known standings store scores first; otherwise the first
 * GetData draws and stores them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "arena/league_manager.h"
#include "platform/core/random.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "session/game.h"

namespace klonkaro {
namespace {

class LeagueTest : public ::testing::Test {
 protected:
  // An empty store and a fixed seed make each test's draws repeatable. Two colour words times
  // three names give six CPU rows, seven with the player.
  void SetUp() override {
    Prefs::UseMemory();
    Random::InitState(7);
    league.colorSetups = {{Color{0, 1, 0, 1}, {"GREEN", "MINT"}, Color::white()}};
    league.names = {"BOB", "MAX", "ZOE"};
  }
  // Stored scores by save index, seeding nothing.
  void Scores(std::initializer_list<int> scores) {
    // Fills save indexes from 0, the player, upwards. A shorter list leaves the remaining indexes
    // as they were.
    int index = 0;
    for (int s : scores) LeagueManager::SaveScore(index++, s);
  }
  static std::vector<int> Indices(const LeagueData& data) {
    std::vector<int> out;
    for (auto& p : data.players) out.push_back(p.index);
    return out;
  }
  World world;
  // Declared after world because its initialiser uses it; swapping the two would create the
  // component in a world not yet constructed.
  LeagueManager& league = world.CreateObject("League").AddComponent<LeagueManager>();
};

TEST_F(LeagueTest, FirstBuildNamesRowsWordMajorAndSeedsThemOnce) {
  EXPECT_EQ(Game::league.get(), &league);
  LeagueData data = league.GetData();
  ASSERT_EQ(data.players.size(), 7u);
  for (int i = 0; i <= 6; ++i) {
    auto row = data.GetPlayerBySaveIndex(i);
    ASSERT_TRUE(row) << i;
    // Word-major order gives a CPU row the index 1 + word * 3 + name, so MINT MAX is 1 + 1 * 3 + 1
    // = 5.
    EXPECT_EQ(row->name, (std::vector<std::string>{"PLAYER", "GREEN BOB", "GREEN MAX", "GREEN ZOE",
                                                   "MINT BOB", "MINT MAX", "MINT ZOE"})[i]);
    EXPECT_EQ(row->isPlayer, i == 0);
    EXPECT_EQ(LeagueManager::LoadScore(i), row->score) << "stored at once";
  }
  // The seeds, before shuffling, are 0, 2..3, 4..6, 6..9, 8..12 and 10..15: whatever the deal,
  // sorted ascending each lies at or above its element's floor, and exactly one row has 0.
  std::vector<int> cpu;
  for (int i = 1; i <= 6; ++i) cpu.push_back(data.GetPlayerBySaveIndex(i)->score);
  std::sort(cpu.begin(), cpu.end());
  EXPECT_EQ(cpu[0], 0);
  for (int i = 1; i < 6; ++i) {
    EXPECT_GE(cpu[static_cast<size_t>(i)], 2 * i);
    EXPECT_LE(cpu[static_cast<size_t>(i)], 15);
  }
  EXPECT_EQ(data.GetPlayer()->place, 6) << "above only the CPU row at 0";
  EXPECT_EQ(data.players.back().score, 0);
  // A position in the sorted list, one less than the place of 6.
  EXPECT_EQ(data.GetPlayerIndex(), 5);

  LeagueData again = league.GetData();  // new draws are discarded
  for (int i = 0; i <= 6; ++i)
    EXPECT_EQ(again.GetPlayerBySaveIndex(i)->score, data.GetPlayerBySaveIndex(i)->score);
}

TEST_F(LeagueTest, SortsByScoreThenSaveIndexAndNumbersThePlaces) {
  // The two 9s at indexes 1 and 4 lead, then the three 4s at 0, 2 and 5, then 1 and 0. Equal
  // scores fall to the lower save index, which puts the player ahead of both other 4s.
  Scores({4, 9, 4, 0, 9, 4, 1});
  LeagueData data = league.GetData();
  EXPECT_EQ(Indices(data), (std::vector<int>{1, 4, 0, 2, 5, 6, 3}));
  for (size_t i = 0; i < data.players.size(); ++i) EXPECT_EQ(data.players[i].place, static_cast<int>(i) + 1);
  EXPECT_EQ(data.GetPlayerIndex(), 2);
}

TEST_F(LeagueTest, OpponentIsDrawnFromTwoPlacesEitherSide) {
  struct Case {
    std::initializer_list<int> scores;
    std::set<int> places;
  };
  // Places past either end are dropped and not made up for on the other side: from place 1 only 2
  // and 3 remain, from 7 only 5 and 6. In the third case 6, 5 and 5 are above the player's 4, so
  // the player is fourth.
  for (const Case& c : {Case{{99, 6, 5, 4, 3, 2, 1}, {2, 3}},  // the player on top
                        Case{{0, 6, 5, 4, 3, 2, 1}, {5, 6}},   // at the bottom
                        Case{{4, 6, 5, 5, 3, 2, 1}, {2, 3, 5, 6}}}) {
    Scores(c.scores);
    LeagueData data = league.GetData();
    std::set<int> seen;
    // With at most four candidates, 200 draws bring up each of them, so the exact set can be
    // compared, including that the player is never drawn.
    for (int i = 0; i < 200; ++i) seen.insert(data.GetOpponent(data.GetPlayerIndex())->place);
    EXPECT_EQ(seen, c.places);
  }
}

TEST_F(LeagueTest, ResultsMoveTheTwoRowsAndNeverGoBelowZero) {
  Scores({0, 6, 5, 4, 3, 2, 0});
  LeagueData data = league.GetData();
  LeaguePlayer player = *data.GetPlayer(), cpu = *data.GetPlayerBySaveIndex(6);
  // The winner comes first: the CPU row goes from 0 to 2, and the player's 0 - 1 is held at 0.
  EXPECT_EQ(league.HandleResult(cpu, player, 2, -1), 0);
  EXPECT_EQ(LeagueManager::LoadScore(6), 2);
  EXPECT_EQ(LeagueManager::LoadScore(0), 0);
  EXPECT_EQ(Prefs::store().GetInt(LeagueManager::ARENA_PLAYED, 0), 1);

  // A new empty store also drops the played count of the first half, which the HasKey check below
  // depends on.
  Prefs::UseMemory();
  Scores({3, 3});
  // Both sides are people here. In the league save index 1 belongs to a CPU row, so storing this
  // result would change a row that did not play.
  LeaguePlayer red{0, "RED PLAYER", 3, 0, {}, true}, blue{0, "BLUE PLAYER", 3, 1, {}, true};
  league.HandleResult(red, blue, 2, -1);
  EXPECT_EQ(LeagueManager::LoadScore(0), 3);
  EXPECT_EQ(LeagueManager::LoadScore(1), 3);
  EXPECT_FALSE(Prefs::store().HasKey(LeagueManager::ARENA_PLAYED));
}

TEST_F(LeagueTest, WithoutNamesThePlayerIsAloneAndHasNoOpponent) {
  league.names.clear();
  LeagueData data = league.GetData();
  ASSERT_EQ(data.players.size(), 1u);
  EXPECT_FALSE(data.GetOpponent(0));
  EXPECT_FALSE(LeagueData{}.GetPlayer());
  // An empty league also answers 0, so the index alone does not prove that there is a player.
  EXPECT_EQ(LeagueData{}.GetPlayerIndex(), 0);
}

TEST_F(LeagueTest, StoredScoresAreClampedAndUnseededOnesRegenerated) {
  LeagueManager::SaveScore(3, -5);
  EXPECT_EQ(LeagueManager::LoadScore(3), 0);
  // A score never stored reads as -1. The -5 above reads as 0, so a stored score cannot be
  // mistaken for a missing one, and GetData fills in just the missing ones.
  EXPECT_EQ(LeagueManager::LoadScore(4), -1);
  league.GetData();
  EXPECT_EQ(LeagueManager::LoadScore(3), 0);
  EXPECT_GE(LeagueManager::LoadScore(4), 0);
}

}  // namespace
}  // namespace klonkaro
