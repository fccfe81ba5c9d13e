/*
 * Drives the score rules directly: points are added with HandleScore, and the tests check the
 * events, the log, the win and match point queries and the score table. The table is reached
 * through static calls and is shared by all managers, while the target and the required lead
 * belong to each manager. Frames are needed only where a target comes from the lobby settings.
 */
#include "arena/score_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/arena_settings.h"
#include "platform/core/log.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"

namespace klonkaro {
namespace {

class ScoreManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    score.targetScore = 3;
    // The handlers write to events through this. The handles sit in subs, which is declared after
    // events and is therefore destroyed before it.
    subs.push_back(ScoreManager::OnTeamScore.Subscribe(
        [this](int t) { events.push_back("score " + std::to_string(t)); }));
    subs.push_back(
        ScoreManager::OnTeamWin.Subscribe([this](int t) { events.push_back("win " + std::to_string(t)); }));
  }
  void Points(int team, int n) {
    for (int i = 0; i < n; ++i) score.HandleScore(team);
  }
  World world;
  // Initialised from world, so world has to stay declared above it.
  ScoreManager& score = world.CreateObject("Score").AddComponent<ScoreManager>();
  std::vector<std::string> events;
  std::vector<Subscription> subs;
};

// The target is 3, so team 0 leads at match point with 2 and team 1 with 1 does not. The third
// point must raise its score event before the win event, and the log lines follow the same order.
TEST_F(ScoreManagerTest, ReachingTheTargetWinsRightAfterThePoint) {
  LogCapture log;
  Points(0, 2);
  Points(1, 1);
  EXPECT_TRUE(score.IsMatchPointLeader(0));
  EXPECT_FALSE(score.IsMatchPointLeader(1));
  Points(0, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"score 0", "score 0", "score 1", "score 0", "win 0"}));
  auto lines = log.Take();
  // Stops the test here on failure, since size() - 2 would wrap around on a shorter list.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2].text, "Team 0 get a point!");
  EXPECT_EQ(lines.back().text, "Team 0 wins!");
  EXPECT_TRUE(score.IsWinner(0));
  EXPECT_EQ(ScoreManager::GetScore(0), 3);
}

// The target is 3 and the lead must be 2: 3 to 2 raises only the score event, 4 to 2 also raises
// the win.
TEST_F(ScoreManagerTest, RequiredLeadHoldsTheWinBack) {
  score.requiredAdvantage = 2;
  Points(1, 2);
  Points(0, 3);
  EXPECT_EQ(events.back(), "score 0") << "3 to 2 is not enough";
  EXPECT_FALSE(score.IsWinner(0));
  Points(0, 1);
  EXPECT_EQ(events.back(), "win 0");
  EXPECT_TRUE(score.IsWinner(0));
}

// The first check needs an empty table, so no points may carry over from a test that ran earlier
// in the same process. Asking for the missing team 5 gives 0 and leaves it without an entry.
TEST_F(ScoreManagerTest, ATeamWithoutPointsHasNoEntryAndClearEndsTheMatch) {
  EXPECT_FALSE(ScoreManager::HasScore());
  Points(2, 1);
  EXPECT_TRUE(ScoreManager::HasScore());
  EXPECT_FALSE(ScoreManager::HasTeamScore(5));
  EXPECT_EQ(ScoreManager::GetScore(5), 0);
  EXPECT_FALSE(score.IsWinner(5));
  ScoreManager::Clear();
  EXPECT_FALSE(ScoreManager::HasScore());
  EXPECT_FALSE(ScoreManager::HasTeamScore(2));
}

TEST_F(ScoreManagerTest, LobbySettingsGiveTheTargetOfThoseThatAskForIt) {
  world.Service<Content>().AddTemplate("templates/Panel", R"({"name": "Panel",
    "components": [ { "type": "ArenaSettings", "targetScore": "#/Target" } ],
    "children": [ { "name": "Target", "components": [ { "type": "InputField", "text": "5" } ] } ]})");
  world.Instantiate(world.Service<Content>().Template("templates/Panel"));
  GameObject& lobby = world.CreateObject("LobbyScore");
  // Kept inactive until both managers are set up, so the overwrite flag is already false when the
  // object is activated.
  lobby.SetActive(false);
  auto& fromSettings = lobby.AddComponent<ScoreManager>();
  auto& keepsItsOwn = lobby.AddComponent<ScoreManager>();
  keepsItsOwn.useSettingOverwrite = false;
  lobby.SetActive(true);
  EXPECT_EQ(ScoreManager::current.get(), &keepsItsOwn) << "the last created";
  world.Tick(1.0 / 60);
  EXPECT_EQ(fromSettings.targetScore, 5);
  EXPECT_EQ(keepsItsOwn.targetScore, 3);
  // The points go in through the fixture's own manager, yet both others see them: 3 reaches the
  // target of 3 but not the 5 from the settings.
  Points(1, 3);  // one table, two targets
  EXPECT_TRUE(keepsItsOwn.IsWinner(1));
  EXPECT_FALSE(fromSettings.IsWinner(1));
}

}  // namespace
}  // namespace klonkaro
