/*
 * Checks how a CPU rival picks its direction and its difficulty, in a ring with just a player and
 * one CPU. StartCpu places and configures the CPU while it is inactive, then enables it and ticks
 * once. The movement test steps frames until the expected decision appears, while the league tests
 * read the values right after the start.
 */
#include "arena/arena_opponent_cpu.h"

#include <gtest/gtest.h>

#include "arena/arena_spawner.h"
#include "fighters/actor_body.h"
#include "platform/core/random.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"

namespace klonkaro {
namespace {

// Cpu is inactive at load, which leaves room to set its fields before it is first enabled. The
// bodies are kinematic, so physics forces do not disturb the distance a test sets.
constexpr const char* kRing = R"({"objects": [
  { "name": "Player", "components": [ { "type": "TargetablePlayer" } ], "children": [
      { "name": "Body", "components": [ { "type": "Rigidbody", "isKinematic": true }, { "type": "ActorBody", "health": 5 } ] } ] },
  { "name": "Cpu", "active": false, "components": [ { "type": "ActorController", "useOuterInput": true },
      { "type": "ArenaOpponentCpu", "actorController": "#/Cpu", "useArenaDifficulty": false } ],
    "children": [ { "name": "Body", "components": [ { "type": "Rigidbody", "isKinematic": true },
        { "type": "ActorBody", "health": 5 } ] } ] }
]})";

class ArenaOpponentCpuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed repeats the same random draws on every run, so the loops with a frame limit
    // behave the same each time.
    Random::InitState(3);
    world.Service<Content>().AddTemplate("scenes/Ring", kRing);
    world.LoadSceneNow("Ring");
  }
  // The CPU body at x, the player at the origin; the CPU starts with that clumsiness.
  ArenaOpponentCpu& StartCpu(float x, float difficulty, bool fromLeague = false) {
    GameObject& root = *world.Find("Cpu");
    world.Find("Cpu/Body")->transform().SetPosition({x, 0, 0});
    ArenaOpponentCpu& cpu = *root.GetComponent<ArenaOpponentCpu>();
    cpu.difficulty01 = difficulty;
    cpu.useArenaDifficulty = fromLeague;
    // Must follow the assignments above, so that the CPU starts with them already in place.
    root.SetActive(true);
    world.Tick(1.0 / 60);
    return cpu;
  }
  World world;
};

TEST_F(ArenaOpponentCpuTest, SharpestRivalChargesStraightWhenFarAndBacksStraightAwayWhenNear) {
  // x = 8 lies beyond the rethinkDistance of 2.75 checked below, and the later x = 2 lies within
  // it. With the player at 0, negative x points toward the player.
  ArenaOpponentCpu& far = StartCpu(8, 0);
  // Allows up to 30 frames, half a second, for the charge to begin and stops as soon as it does.
  for (int i = 0; i < 30 && !far.moveInAction; ++i) world.Tick(1.0 / 60);
  EXPECT_TRUE(far.moveInAction);
  EXPECT_LT(far.blindDirection.x, 0) << "toward the player";
  EXPECT_NEAR(far.blindDirection.z, 0, 1e-4) << "no aiming error";
  EXPECT_FLOAT_EQ(far.rethinkDistance, 2.75f);

  // Closer than the break-off distance: the charge stops within the next physics step.
  world.Find("Cpu/Body")->transform().SetPosition({2, 0, 0});
  world.Tick(1.0 / 60);
  EXPECT_FALSE(far.moveInAction);
  // The retreat may take a moment to be chosen, so up to 60 frames, one second, are allowed.
  for (int i = 0; i < 60 && far.blindDirection.x <= 0; ++i) world.Tick(1.0 / 60);
  EXPECT_GT(far.blindDirection.x, 0) << "backs away";
  EXPECT_FALSE(far.moveInAction);
}

TEST_F(ArenaOpponentCpuTest, LeagueDifficultyComesFromTheRivalsPlaceAndNeedsItsRow) {
  LeaguePlayer player{4, "PLAYER", 0, 0, Color::white(), true};
  // The list is static and outlives the world, so each league test assigns it whole.
  ArenaSpawner::players = {player};
  EXPECT_FLOAT_EQ(StartCpu(8, 0.3f, true).difficulty01, 0.3f) << "no rival row: the scene's value stays";
}

TEST_F(ArenaOpponentCpuTest, TopRivalIsNearlyFlawless) {
  ArenaSpawner::players = {LeaguePlayer{2, "PLAYER", 0, 0, Color::white(), true},
                           LeaguePlayer{1, "GREEN BOB", 9, 1, Color::white(), false}};
  ArenaOpponentCpu& cpu = StartCpu(8, 0.3f, true);
  // The scene's 0.3 must have been replaced by a value close to 0, and the distance must come
  // within 0.002 of the 2.75 seen at difficulty 0.
  EXPECT_LE(cpu.difficulty01, 0.002f);
  EXPECT_GE(cpu.rethinkDistance, 2.748f);
}

}  // namespace
}  // namespace klonkaro
