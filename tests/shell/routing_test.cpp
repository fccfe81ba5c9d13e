/*
 * Follows the game's routing from a request to what the reloaded scene starts. A GameManager
 * loader picks the level or mode in GameModesController, sets the HUD state and asks for a scene
 * load; the controller outlives the load and starts the chosen stage in the new scene. Two frames
 * are run after each request to let the load and the new scene's start happen. The later tests
 * cover the arena match set-up and the progress figures, which are read from the league, the saves
 * and the scene's level and survival data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arena/arena_result_ui.h"
#include "arena/arena_rules.h"
#include "arena/arena_spawner.h"
#include "arena/league_manager.h"
#include "arena/score_manager.h"
#include "campaign/game_utils.h"
#include "campaign/level_pack.h"
#include "platform/core/log.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/services/analytics/analytics.h"
#include "platform/store/prefs.h"
#include "presentation/cam_color_selector.h"
#include "presentation/stage_floor_selector.h"
#include "services/ads_manager.h"
#include "session/game.h"
#include "session/save_manager.h"
#include "shell/game_manager.h"
#include "shell/game_modes_controller.h"
#include "ui/game_hud.h"

namespace klonkaro {
namespace {

// The whole routing set-up in one scene. The modes, levels and score settings are children of the
// controller, so they survive or go with it. There are three levels with a master time of 10, two
// survival worlds, and a league that makes a table of five with the player in it. Several tests
// rely on these numbers.
constexpr const char* kScene = R"({"objects": [
  { "name": "Modes", "components": [ { "type": "GameModesController", "levelsPack": "#/Modes/Levels",
      "survivalManager": "#/Modes/Survival", "hub": "#/Modes/Hub", "survival": "#/Modes/SurvivalMode",
      "arena": "#/Modes/ArenaMode", "arenaScore": "#/Modes/ArenaScore" } ],
    "children": [
      { "name": "Levels", "components": [ { "type": "LevelPack", "levels": [
          { "resourceName": "levels/L0", "bestTimer": 10 }, { "resourceName": "levels/L1", "bestTimer": 10 },
          { "resourceName": "levels/L2", "bestTimer": 10 } ] } ] },
      { "name": "Survival", "components": [ { "type": "SurvivalManager",
          "stages": [ "@templates/WorldOfThree", "@templates/WorldOfFive" ] } ] },
      { "name": "Hub", "components": [ { "type": "StageGameMode", "target": "@templates/HubStage" } ] },
      { "name": "SurvivalMode", "components": [ { "type": "StageGameMode", "survival": "#/Modes/Survival" } ] },
      { "name": "ArenaMode", "components": [ { "type": "StageGameMode", "target": "@templates/ArenaStage" } ] },
      { "name": "ArenaScore", "components": [ { "type": "ScoreManager", "targetScore": 3 } ] } ] },
  { "name": "Managers", "components": [ { "type": "GameManager" }, { "type": "SaveManager" }, { "type": "TimeManager" },
      { "type": "LeagueManager", "playerColor": "#e05a4f", "player2Color": "#56b4e9", "names": ["BOB", "MAX"],
        "colorSetups": [ { "color": "#3cb371", "colorNames": ["GREEN", "MINT"] } ] } ] },
  { "name": "Ads", "components": [ { "type": "AdsManager" } ] },
  { "name": "Analytics", "components": [ { "type": "AnalyticsManager" } ] },
  { "name": "UI", "components": [ { "type": "GameUI" } ] }
]})";

// The events the analytics manager hands on.
class RecordedAnalytics final : public Analytics {
 public:
  void LogEvent(std::string_view eventName) override { events.emplace_back(eventName); }
  std::vector<std::string> events;
};

// The world is declared last and so destroyed first, while the analytics recorder still exists.
// Preferences are in memory and the arena rules are set for each test, before the scene loads and
// its managers read them.
class RoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousAnalytics = Analytics::SetCurrent(&analytics);
    Prefs::UseMemory();
    ArenaRules::Get().maxScore = 3;  // as the rule options leave it
    auto& content = world.Service<Content>();
    content.AddTemplate("templates/HubStage", R"({"name": "HubStage"})");
    content.AddTemplate("templates/ArenaStage", R"({"name": "ArenaStage"})");
    // Three waves here and five in the next world make eight in all, the total that survival
    // progress is measured against.
    content.AddTemplate("templates/WorldOfThree",
                        R"({"name": "W3", "components": [ { "type": "SurvivalSpawner",
        "waves": [ { "amount": 2 }, { "amount": 3 }, { "isBoss": true } ] } ]})");
    content.AddTemplate("templates/WorldOfFive",
                        R"({"name": "W5", "components": [ { "type": "SurvivalSpawner",
        "waves": [ {}, {}, {}, {}, {} ] } ]})");
    for (const char* l : {"L0", "L1", "L2"})
      content.AddTemplate(std::string("resources/levels/") + l,
                          std::string(R"({"name": "Level)") + l + "\"}");
    content.AddTemplate("scenes/Game", kScene);
    world.LoadSceneNow("Game");
    Frames(2);
  }
  void TearDown() override { Analytics::SetCurrent(previousAnalytics); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }
  // Which stage or level the current load started.
  std::string Started() const {
    // A started level is a root object named after its resource path, such as levels/L1, and not
    // after the name in its template. Survival worlds are not in the list, so a survival run reads
    // as nothing.
    for (GameObject* root : world.roots())
      for (const char* name : {"HubStage", "ArenaStage", "levels/L0", "levels/L1", "levels/L2"})
        if (root->name() == name) return name;
    return "nothing";
  }
  // The cast is unchecked. It holds because the only shell in this scene is a GameManager.
  GameManager& gm() { return static_cast<GameManager&>(*GameShell::current); }
  RecordedAnalytics analytics;
  Analytics* previousAnalytics = nullptr;
  World world;
};

TEST_F(RoutingTest, FirstBootStartsTheHubTitle) {
  EXPECT_EQ(Started(), "HubStage");
  EXPECT_EQ(GameHudState::Get(), GameHUD::State::HUB);
  EXPECT_TRUE(Game::modes->IsTitle());
}

TEST_F(RoutingTest, LevelRestartAndNextLevel) {
  gm().LoadLevel(1);
  // The HUD state changes inside the call, while the level itself appears only after the reload.
  EXPECT_EQ(GameHudState::Get(), GameHUD::State::TimeLevel);
  Frames(2);
  EXPECT_EQ(Started(), "levels/L1");
  gm().RestartScene();
  Frames(2);
  EXPECT_EQ(Started(), "levels/L1");
  // The next level counts from the current index, and the restart left that at 1.
  gm().LoadNextLevel();
  Frames(2);
  EXPECT_EQ(Started(), "levels/L2");
  EXPECT_EQ(GameModesController::CurrentLevelIndex(), 2);
}

TEST_F(RoutingTest, ALoadAlreadyAskedForIgnoresFurtherRequestsOfTheFrame) {
  gm().LoadLevel(0);
  Frames(2);
  // From level 0 this picks level 1. The three requests after it come before the load has happened
  // and must change nothing: a second step would give level 2, and the hub request would select a
  // stage mode.
  gm().LoadNextLevel();
  gm().LoadNextLevel();  // a second finger on NEXT LEVEL
  gm().LoadLevel(2);
  gm().LoadHub();
  EXPECT_EQ(GameModesController::CurrentLevelIndex(), 1);
  Frames(2);
  EXPECT_EQ(Started(), "levels/L1");
  EXPECT_FALSE(Game::modes->IsStageModeSelected());
  gm().LoadNextLevel();  // once loaded, the next request is a new transition
  Frames(2);
  EXPECT_EQ(Started(), "levels/L2");
}

TEST_F(RoutingTest, SurvivalSticksUntilALevelOrTheTitle) {
  gm().LoadLevel(0);
  Frames(2);
  gm().LoadSurvival();
  Frames(2);
  EXPECT_TRUE(Game::modes->IsSurvivalSelected());
  EXPECT_EQ(GameHudState::Get(), GameHUD::State::SurvivalWaves);
  EXPECT_EQ(Started(), "nothing");  // survival worlds place themselves
  // A restart repeats the selected mode, so survival is left only by choosing something else.
  gm().RestartScene();
  Frames(2);
  EXPECT_TRUE(Game::modes->IsSurvivalSelected());
  gm().LoadLevel(2);  // clears the selected mode
  Frames(2);
  EXPECT_EQ(Started(), "levels/L2");
  EXPECT_FALSE(Game::modes->IsStageModeSelected());
  // An index of -1 stands for the title. With no stage mode selected either, the next load starts
  // the hub stage.
  Game::modes->SetLevelIndex(-1);  // the title button
  gm().RestartScene();
  Frames(2);
  EXPECT_EQ(Started(), "HubStage");
}

TEST_F(RoutingTest, HubAndBallAndTheSurvivingManagers) {
  // Taken before the reload to compare identity afterwards: the same controller must still be
  // there, not an equal one from the new scene.
  GameModesController* first = Game::modes.get();
  Ref<ScoreManager> arenaScore = first->arenaScore;
  Ref<AdsManager> ads = Game::ads;
  gm().LoadHub();
  Frames(2);
  EXPECT_EQ(Started(), "HubStage");
  EXPECT_EQ(Game::modes.get(), first);
  EXPECT_EQ(Game::ads, ads);
  // The reloaded scene's copies went, with the score table settings below the controller's copy.
  EXPECT_EQ(world.FindObjectsOfType<GameModesController>(true).size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<AdsManager>(true).size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<ScoreManager>(true).size(), 1u);
  EXPECT_EQ(ScoreManager::current, arenaScore);
  // The ball changes the HUD but keeps the hub selected from before, so the hub stage starts
  // again.
  gm().LoadBall();
  EXPECT_EQ(GameHudState::Get(), GameHUD::State::None);
  Frames(2);
  EXPECT_EQ(Started(), "HubStage");  // the ball changes no routing
}

// Each mode loader against the routing table: what it selects, the HUD state, the analytics
// event, the advert timer (the mode menu switches it off before each call) and what the reloaded
// scene starts.
TEST_F(RoutingTest, ModeLoadersFollowTheRoutingTable) {
  struct Row {
    const char* call;
    std::function<void()> load;
    int levelIndex;
    StageGameMode* selected;
    GameHUD::State hud;
    const char* event;  // empty: none, and the timer stays off
    const char* started;
  };
  // The rows hold pointers to this controller's modes through six reloads, which is possible
  // because the controller and its children survive them.
  GameModesController& modes = *Game::modes;
  // The rows run in this order and build on each other. The index goes to 1, then to 2, and stays
  // there because the mode loaders leave it alone. LoadBall selects nothing itself, so its row
  // expects the arena from the row before.
  const Row rows[] = {
      {"LoadLevel(1)", [&] { gm().LoadLevel(1); }, 1, nullptr, GameHUD::State::TimeLevel, "play_levels",
       "levels/L1"},
      {"LoadNextLevel", [&] { gm().LoadNextLevel(); }, 2, nullptr, GameHUD::State::TimeLevel, "",
       "levels/L2"},
      {"LoadHub", [&] { gm().LoadHub(); }, 2, modes.hub.get(), GameHUD::State::HUB, "play_hub", "HubStage"},
      {"LoadSurvival", [&] { gm().LoadSurvival(); }, 2, modes.survival.get(), GameHUD::State::SurvivalWaves,
       "play_survival", "nothing"},
      {"LoadArena", [&] { gm().LoadArena(true, 50); }, 2, modes.arena.get(), GameHUD::State::ArenaScore,
       "play_arena", "ArenaStage"},
      {"LoadBall", [&] { gm().LoadBall(); }, 2, modes.arena.get(), GameHUD::State::None, "play_ball",
       "ArenaStage"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.call);
    gm().ShowCurrentModeMenu();
    EXPECT_FALSE(Game::ads->IsTimerEnabled);
    analytics.events.clear();
    row.load();
    EXPECT_EQ(GameModesController::CurrentLevelIndex(), row.levelIndex);
    EXPECT_EQ(modes.selectedStageMode(), row.selected);
    EXPECT_EQ(GameHudState::Get(), row.hud);
    EXPECT_EQ(analytics.events, std::string(row.event).empty() ? std::vector<std::string>{}
                                                               : std::vector<std::string>{row.event});
    // The timer is switched on by the same loaders that send an event, so the empty event of
    // LoadNextLevel also means that the timer stays off.
    EXPECT_EQ(Game::ads->IsTimerEnabled, !std::string(row.event).empty());
    Frames(2);
    EXPECT_EQ(Started(), row.started);
  }
}

TEST_F(RoutingTest, TwoPlayerArenaIsRedThenBlueAndStartsAFreshMatch) {
  // Leaves of an earlier match: three players, floor and camera variants, a bet and a score. The
  // load has to replace or clear each one, or the new match would start with them.
  ArenaSpawner::players = {LeaguePlayer{}, LeaguePlayer{}, LeaguePlayer{}};
  StageFloorSelector::LastVariant = 2;
  CamColorSelector::LastVariant = 1;
  ArenaResultUI::bet = 300;
  Game::modes->arenaScore->HandleScore(1);
  // The match takes its target from the rules when it is loaded, so this 5 has to replace the 3
  // that the scene gave the score manager.
  Game::modes->arenaRules().maxScore = 5;
  gm().LoadArena(false, 0);

  const LeagueManager& league = *Game::league;
  // Stops the test here if the count is wrong, because the references below would reach past the
  // end of the list.
  ASSERT_EQ(ArenaSpawner::players.size(), 2u);
  const LeaguePlayer& red = ArenaSpawner::players[0];
  const LeaguePlayer& blue = ArenaSpawner::players[1];
  EXPECT_EQ(red.name, "RED PLAYER");
  EXPECT_EQ(blue.name, "BLUE PLAYER");
  EXPECT_EQ(red.color, league.playerColor);
  EXPECT_EQ(blue.color, league.player2Color);
  EXPECT_TRUE(red.isPlayer && blue.isPlayer);
  EXPECT_EQ(ArenaResultUI::bet, 0);
  EXPECT_EQ(StageFloorSelector::LastVariant, -1);
  EXPECT_EQ(CamColorSelector::LastVariant, -1);
  EXPECT_FALSE(ScoreManager::HasScore());
  EXPECT_EQ(Game::modes->arenaScore->targetScore, 5);

  Frames(2);
  EXPECT_EQ(Started(), "ArenaStage");
  // A restart goes on with the same match, so the players set above must still be there.
  gm().RestartScene();  // the next bout
  Frames(2);
  EXPECT_EQ(Started(), "ArenaStage");
  EXPECT_EQ(ArenaSpawner::players.size(), 2u);
}

TEST_F(RoutingTest, LeagueArenaSetsThePlayerAgainstANeighbourForTheStake) {
  LeagueManager::SaveScore(0, 5);  // the middle of a table of 5
  // The CPU rows get 3, 6, 9 and 12. With the player's 5 the order is 12, 9, 6, 5, 3, which puts
  // the player fourth.
  for (int cpu = 1; cpu <= 4; ++cpu) LeagueManager::SaveScore(cpu, cpu * 3);
  gm().LoadArena(true, 120);
  ASSERT_EQ(ArenaSpawner::players.size(), 2u);
  const LeaguePlayer& player = ArenaSpawner::players[0];
  const LeaguePlayer& opponent = ArenaSpawner::players[1];
  EXPECT_TRUE(player.isPlayer);
  EXPECT_EQ(player.name, "PLAYER");
  EXPECT_EQ(player.color, Game::league->playerColor);
  EXPECT_EQ(player.place, 4);
  EXPECT_FALSE(opponent.isPlayer);
  // The opponent may be one of the two places above the player or the one below, so the test
  // accepts all three and leaves out the leader.
  EXPECT_TRUE(opponent.place == 2 || opponent.place == 3 || opponent.place == 5) << opponent.place;
  EXPECT_EQ(ArenaResultUI::bet, 120);

  Frames(2);
}

TEST_F(RoutingTest, ArenaMatchIsRefusedWithoutAnOpponentOrATarget) {
  gm().LoadArena(false, 0);
  Frames(2);
  // A copy, since the loads below could change the list itself.
  const std::vector<LeaguePlayer> before = ArenaSpawner::players;
  struct Case {
    const char* why;
    std::function<void()> arrange;
    const char* error;
  };
  // No frame runs between the cases, so the league emptied by the first is still empty in the
  // second, and the missing rules have to be reported all the same.
  const Case cases[] = {
      {"a league of the player alone", [] { Game::league->names.clear(); },
       "a league match needs a league with a CPU row beside the player"},
      {"rules that no option started", [] { ArenaRules::Get() = {}; },
       "an arena match needs rules with a target score; start the rule options first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    c.arrange();
    LogCapture log;
    gm().LoadArena(true, 10);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    EXPECT_EQ(ArenaSpawner::players.size(), before.size()) << "the last match's players stay";
    // The refused load asked for a bet of 10. That it is still 0, with the old target and players
    // in place, shows that the checks come before any change to the match.
    EXPECT_EQ(ArenaResultUI::bet, 0);
    EXPECT_EQ(Game::modes->arenaScore->targetScore, 3);
  }
}

TEST_F(RoutingTest, ArenaAndSurvivalProgress) {
  using Type = ContainerType;
  GameModesController& modes = *Game::modes;
  Game::league->GetData();
  EXPECT_FLOAT_EQ(modes.GetProgress01(Type::Arena), 0) << "a new player's place is not progress";
  // Arena progress stays at zero until a match has been played, whatever place the table gives the
  // player.
  Prefs::store().SetInt(LeagueManager::ARENA_PLAYED, 1);
  LeagueManager::SaveScore(0, 100);
  EXPECT_FLOAT_EQ(modes.GetProgress01(Type::Arena), 1);
  LeagueManager::SaveScore(0, 0);
  for (int cpu = 1; cpu <= 4; ++cpu) LeagueManager::SaveScore(cpu, cpu);
  EXPECT_FLOAT_EQ(modes.GetProgress01(Type::Arena), 0);
  // The CPU rows hold 1 to 4, and the tie at 3 ranks the player first, so the place is 2. Progress
  // is the share of the other rows that are not above: (5 - 2) / (5 - 1) = 0.75.
  LeagueManager::SaveScore(0, 3);  // place 2 of 5
  EXPECT_FLOAT_EQ(modes.GetProgress01(Type::Arena), 0.75f);

  EXPECT_FLOAT_EQ(modes.GetProgress01(Type::Survival), 0);
  Game::save->SetMaxSurvival(0, 2);
  Game::save->SetMaxSurvival(1, 4);
  // The best waves of both worlds are added, 2 + 4, and divided by all their waves, 3 + 5.
  EXPECT_FLOAT_EQ(modes.GetProgress01(Type::Survival), 6 / 8.0f);
}

TEST_F(RoutingTest, ProgressStaysBetweenNoneAndAllWhateverTheStoreHolds) {
  using Type = ContainerType;
  GameModesController& modes = *Game::modes;
  struct Row {
    int completed, bestWaves;
    float levels, survival;
  };
  // The first row is far above the three levels and eight waves, the second below zero. The 20
  // waves all belong to the first world of three, so the limit applies to the sum: capped by world
  // it would give 3/8 and not 1.
  for (const Row& row : {Row{30, 20, 1, 1}, Row{-5, -3, 0, 0}}) {
    Game::save->SetCompletedLevels(row.completed);
    Game::save->SetMaxSurvival(0, row.bestWaves);
    EXPECT_EQ(modes.GetProgress01(Type::Levels), row.levels) << row.completed;
    EXPECT_EQ(modes.GetProgress01(Type::Survival), row.survival) << row.bestWaves;
  }
}

TEST_F(RoutingTest, LevelOutsideThePackFallsBackToTheTitle) {
  LogCapture log;
  // The pack has indices 0 to 2. The bad index is logged and replaced by -1, so a later restart
  // does not meet it again.
  gm().LoadLevel(7);
  Frames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "level 7 is outside the pack of 3"));
  EXPECT_EQ(Started(), "HubStage");
  EXPECT_EQ(GameModesController::CurrentLevelIndex(), -1);
}

TEST_F(RoutingTest, OnboardingUntilFourLevels) {
  // Goes one past the limit on purpose: 0 to 3 completed levels are onboarding, 4 and 5 are not.
  for (int done = 0; done <= 5; ++done) {
    Game::save->SetCompletedLevels(done);
    EXPECT_EQ(GameShell::IsOnboarding(), done < 4) << done;
  }
}

TEST_F(RoutingTest, MasteredLevelsAndUpgradeCounts) {
  SaveManager& save = *Game::save;
  EXPECT_EQ(GameUtils::GetTotalSurvivalUpgradesDid(), 0);
  save.SetSurvivalUpgradeLevel(1, 3);
  // Level 3 counts as two upgrades, because an upgrade that was not bought is already at level 1.
  EXPECT_EQ(GameUtils::GetTotalSurvivalUpgradesDid(), 2);
  save.SetPlayerTimer("levels/L0", 9);   // under the master time of 10
  save.SetPlayerTimer("levels/L1", 11);  // over it
  save.SetPlayerTimer("levels/L2", 5);   // not completed yet
  save.SetCompletedLevels(2);
  // Only the first level counts: it is completed and 9 is under 10. The second took 11, and the
  // third, though fast enough, is not among the two completed.
  EXPECT_EQ(GameUtils::GetMasteredLevelsCount(), 1u);
  save.SetCompletedLevels(40);  // more than the pack holds
  // The count has to stop at the pack's three levels even though the save claims 40. The third
  // level now counts as completed, so its time of 5 adds one.
  EXPECT_EQ(GameUtils::GetMasteredLevelsCount(), 2u);
  EXPECT_FALSE(GameUtils::IsPlayedSurvivalOnce());
  save.SetCompletedLevels(1);
  EXPECT_NEAR(Game::modes->GetProgress01(ContainerType::Levels), 1 / 3.0f, 1e-6);
  // One completed level of three still counts as levels not played; the answer changes only when
  // the whole pack is done.
  EXPECT_TRUE(Game::modes->LevelsNotPlayed());
  save.SetCompletedLevels(3);
  EXPECT_FALSE(Game::modes->LevelsNotPlayed());
  EXPECT_EQ(Game::modes->GetProgress01(ContainerType::Title), 0);
}

}  // namespace
}  // namespace klonkaro
