/*
 * Runs a small stage with one player and two enemies to check how a fight's end is decided and how
 * the physics bodies are frozen and thawed. The tests hurt fighters by name, or pause the bodies
 * directly, then read the stage's state, the log and the count of end events. The fixture loads
 * the stage as level index 2, so the save can be checked for plays and completed levels. Time has
 * to run on before the save is read, since a result ends in a delayed call.
 */
#include "campaign/level_stage.h"

#include <gtest/gtest.h>

#include "campaign/campaign_fixture.h"
#include "fighters/actor_body.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"

namespace klonkaro {
namespace {

// The player is listed between the two enemies, so the order of the fighters cannot decide.
constexpr const char* kStage =
    R"({"name": "Stage", "components": [ { "type": "LevelStage", "player": "#/Player" } ],
  "children": [
    { "name": "Enemy1", "components": [ { "type": "Rigidbody" }, { "type": "ActorBody", "health": 1, "team": 1 } ] },
    { "name": "Player", "components": [ { "type": "Rigidbody" }, { "type": "ActorBody", "health": 2 } ] },
    { "name": "Enemy2", "components": [ { "type": "Rigidbody", "isKinematic": true },
        { "type": "ActorBody", "health": 1, "team": 1 } ] } ] })";

class LevelStageTest : public testing::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    // The template must be registered before Play(2) loads that level.
    world.Service<Content>().AddTemplate("resources/levels/L2", kStage);
    // OnEnd is static, so it can be subscribed to before a stage exists.
    ends = LevelStage::OnEnd.Subscribe([this] { ++endCount; });
    Play(2);
    stage = world.FindObjectOfType<LevelStage>();
    ASSERT_NE(stage, nullptr);
    Frames(1);
  }
  ActorBody& Body(const char* name) {
    return *stage->transform().Find(name)->gameObject().GetComponent<ActorBody>();
  }
  Rigidbody& Rb(const char* name) { return *Body(name).GetComponent<Rigidbody>(); }
  // Lets the result's slow motion and delayed call run out.
  int Plays() {
    Seconds(2);
    return save().LevelPlayedTimes("levels/L2");
  }
  LevelStage* stage = nullptr;
  int endCount = 0;
  Subscription ends;
};

TEST_F(LevelStageTest, TheLastEnemyDownWinsOnce) {
  EXPECT_EQ(stage->bodies().size(), 3u);
  LogCapture log;
  Body("Enemy1").Damage(1);
  // The 3 counts the player and the fallen enemy too. Enemy2 still stands, so the fight goes on.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "dead Enemy1 from 3 bodies"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "has alive non player"));
  EXPECT_EQ(endCount, 0);
  Body("Enemy2").Damage(5);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "enemies are dead"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Set state: EnemiesDead"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "played (win True): level index 2"));
  EXPECT_EQ(stage->currentState(), LevelStage::State::EnemiesDead);
  EXPECT_EQ(endCount, 1);
  EXPECT_EQ(Plays(), 1);
  // The index starts at zero, so winning index 2 gives 2 + 1 = 3 completed levels.
  EXPECT_EQ(save().CompletedLevels(), 3);
}

TEST_F(LevelStageTest, ThePlayerDownLosesWhileEnemiesLiveAndAWinCannotFollow) {
  LogCapture log;
  Body("Player").Damage(2);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "player dead"));
  EXPECT_EQ(stage->currentState(), LevelStage::State::PlayerDead);
  EXPECT_EQ(endCount, 1);
  // With the player up these two hits would win; after the loss they must change nothing.
  Body("Enemy1").Damage(1);
  Body("Enemy2").Damage(1);
  EXPECT_EQ(stage->currentState(), LevelStage::State::PlayerDead);
  EXPECT_EQ(endCount, 1);
  EXPECT_FALSE(log.Contains(LogLevel::Info, "played (win True): level index 2"));
  // A loss counts as a play, though it completes no level.
  EXPECT_EQ(Plays(), 1);
  EXPECT_EQ(save().CompletedLevels(), 0);
}

TEST_F(LevelStageTest, AWinWithoutACurrentLevelIsRefused) {
  // Comes after SetUp has loaded the stage, so the index is already gone when the last enemy
  // falls.
  Game::modes->SetLevelIndex(-1);
  LogCapture log;
  Body("Enemy1").Damage(1);
  Body("Enemy2").Damage(1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "no current level index"));
  EXPECT_EQ(stage->currentState(), LevelStage::State::Undefined);
  EXPECT_EQ(endCount, 0);
  // A loss is still taken from there.
  Body("Player").Damage(2);
  EXPECT_EQ(stage->currentState(), LevelStage::State::PlayerDead);
  EXPECT_EQ(endCount, 1);
}

TEST_F(LevelStageTest, InSurvivalThePlayerDownEndsWithoutAStageState) {
  Game::modes->SetSurvival();
  Body("Player").Damage(2);
  EXPECT_EQ(endCount, 1);
  EXPECT_EQ(stage->currentState(), LevelStage::State::Undefined);
  EXPECT_EQ(Plays(), 0);
}

TEST_F(LevelStageTest, FreezeRecordsOnlyDynamicBodiesAndThawRestoresThem) {
  stage->PauseBodies(true);
  // Enemy2 was kinematic from the start and is not recorded; otherwise the thaw would make it
  // dynamic.
  EXPECT_EQ(stage->paused.size(), 2u);
  EXPECT_TRUE(Rb("Enemy1").isKinematic());
  EXPECT_TRUE(Rb("Player").isKinematic());
  LogCapture log;
  // Both recorded bodies are kinematic by now, so recording afresh would lose the ones to thaw.
  stage->PauseBodies(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PAUSE BODIES ALREADY PAUSED"));
  EXPECT_EQ(stage->paused.size(), 2u);
  stage->PauseBodies(false);
  EXPECT_TRUE(stage->paused.empty());
  EXPECT_FALSE(Rb("Enemy1").isKinematic());
  EXPECT_FALSE(Rb("Player").isKinematic());
  EXPECT_TRUE(Rb("Enemy2").isKinematic());
  // With an empty record a further thaw has nothing to restore.
  stage->PauseBodies(false);
  EXPECT_TRUE(Rb("Enemy2").isKinematic());
}

}  // namespace
}  // namespace klonkaro
