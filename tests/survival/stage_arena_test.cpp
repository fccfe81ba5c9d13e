/*
 * Builds small scenes from JSON, ticks them by hand and checks how a StageArena places its
 * fighters, opens its exit and picks a stage. Scene and Stage make the text, Load registers and
 * starts it, and the helpers then read or knock out the bodies the arena holds.
 * StageArena::progressIndexStatic lies outside the fixture: it carries progress over a scene
 * reload, while the World is new for each test.
 */
#include "survival/stage_arena.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fighters/actor_body.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/text.h"
#include "session/routing_state.h"

namespace klonkaro {
namespace {

// A bare body: the player and the enemies differ only by the team the arena gives them. One that
// stands still where it was put shows the grid; one with a rigid body can touch the borders.
constexpr const char* kStill = R"({"name": "Body", "components": [ { "type": "ActorBody", "health": 1 } ]})";
constexpr const char* kBody = R"({"name": "Body", "components": [
  { "type": "Rigidbody" }, { "type": "SphereCollider", "radius": 0.5 }, { "type": "ActorBody", "health": 1 } ]})";

// The progress text goes in as a ready JSON array, so "[]" gives a scene with no stages. The right
// border is a trigger 1 wide and 40 deep, centred on x = 20, the point TouchBorder moves bodies
// to; the two must change together.
std::string Scene(const std::string& progress, int playersNum, const std::string& body) {
  return R"({"objects": [
  { "name": "Camera", "components": [ { "type": "Camera", "orthographicSize": 4 } ] },
  { "name": "HUD", "children": [ { "name": "Stage", "components": [ { "type": "Text", "text": "STAGE {0}" },
      { "type": "LabelUI", "useFormat": true }, { "type": "ProgressView", "label": "#/HUD/Stage" } ] } ] },
  { "name": "Arena", "components": [ { "type": "StageArena", "playerTemplate": "@templates/)" +
         body + R"(",
      "cam": "#/Camera", "borders": "#/Arena/Borders", "playersNum": )" +
         std::to_string(playersNum) + R"(, "progress": )" + progress + R"( } ],
    "children": [ { "name": "Borders", "components": [ { "type": "StageBorders" } ],
      "children": [ { "name": "Right", "transform": { "localPosition": [20, 0, 0] },
        "components": [ { "type": "BoxCollider", "size": [1, 2, 40], "isTrigger": true }, { "type": "StageBorder", "side": 1 } ] } ] } ] }
]})";
}

// One stage with one spawn record. The grid test passes a camSize of 6 and expects the points
// between -6 and 6 on x and z.
std::string Stage(int enemiesMin, int enemiesMaxOpt, float camSize = 0, const std::string& body = "Body") {
  return R"({ "camSize": )" + std::to_string(camSize) + R"(, "spawnDatas": [ { "enemiesMin": )" +
         std::to_string(enemiesMin) + R"(, "enemiesMaxOpt": )" + std::to_string(enemiesMaxOpt) +
         R"(, "enemyTemplates": ["@templates/)" + body + R"("] } ] })";
}

class StageArenaTest : public ::testing::Test {
 protected:
  StageArenaTest() {
    // There is no floor in the scene, so with gravity on the rigid bodies would sink at each tick.
    world.Service<PhysicsWorld>().SetGravity({0, 0, 0});
    world.Service<Content>().AddTemplate("templates/Body", kBody);
    world.Service<Content>().AddTemplate("templates/Still", kStill);
  }
  // Reuses the same scene name, so a test may load repeatedly. The tick lets the scene start, so
  // bodies and label can be read on return.
  void Load(const std::string& progress, int playersNum = 1, const std::string& body = "Body") {
    world.Service<Content>().AddTemplate("scenes/Stages", Scene(progress, playersNum, body));
    world.LoadSceneNow("Stages");
    world.Tick(1.0 / 60);
  }
  // Looked up on each call, as a reload replaces the Arena object and a kept reference would
  // dangle.
  StageArena& arena() { return *world.Find("Arena")->GetComponent<StageArena>(); }
  std::string StageLabel() { return world.Find("HUD/Stage")->GetComponent<ui::Text>()->text; }
  int Enemies() {
    int n = 0;
    for (const auto& body : arena().bodies) n += body && body->team == StageArena::enemyTeam;
    return n;
  }
  void KnockOut(int team) {
    for (const auto& body : arena().bodies)
      if (body && body->team == team) body->Damage(body->health);
  }
  std::vector<ActorBody*> Players() {
    std::vector<ActorBody*> players;
    for (const auto& body : arena().bodies)
      if (body->team == StageArena::playerTeam) players.push_back(body.get());
    return players;
  }
  void TouchBorder(const std::vector<ActorBody*>& bodies) {
    for (ActorBody* body : bodies) body->transform().SetPosition({20, 0, 0});
    world.Tick(1.0 / 60);
  }
  World world;
};

TEST_F(StageArenaTest, FightersStandOnAShuffledGridThatGrowsWithTheStageAndReusesItsLastPoint) {
  struct Case {
    int enemiesMin, enemiesMaxOpt;
    int columns, rows;
    int minEnemies, maxEnemies;
  };
  const Case cases[] = {
      {2, 3, 2, 2, 2, 3},      // 4 fighters at most: 2 x 2
      {3, 5, 3, 2, 3, 5},      // 6: 3 x 2
      {4, 6, 3, 3, 4, 6},      // 7: 3 x 3
      {12, 12, 3, 3, 12, 12},  // 13 on 9 points: the last point takes the rest
      {3, 1, 2, 2, 3, 3},      // a maximum below the minimum: exactly the minimum
  };
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::to_string(c.enemiesMin) + ".." + std::to_string(c.enemiesMaxOpt) + " seed " +
                   std::to_string(seed));
      Random::InitState(seed);
      StageArena::progressIndexStatic = -1;
      // Still bodies have no collider, so the five fighters that share the last point in the
      // 13-fighter case are not pushed apart.
      Load("[" + Stage(c.enemiesMin, c.enemiesMaxOpt, 6, "Still") + "]", 1, "Still");
      const int enemies = Enemies();
      EXPECT_GE(enemies, c.minEnemies);
      EXPECT_LE(enemies, c.maxEnemies);
      ASSERT_EQ(static_cast<int>(arena().bodies.size()), enemies + 1);

      // The expected points are the centres of equal cells in a 12 by 12 square. With 2 columns x
      // is -6 + 6 * 0.5 = -3, or 3; with 3 rows z is 4, 0 or -4. These values are exact in float,
      // so an exact lookup in the set works.
      std::set<std::pair<float, float>> grid, taken;
      for (int j = 0; j < c.rows; ++j)
        for (int k = 0; k < c.columns; ++k)
          grid.insert({-6 + 12.0f / c.columns * (k + 0.5f), 6 - 12.0f / c.rows * (j + 0.5f)});
      for (const auto& body : arena().bodies) {
        const Vector3 p = body->transform().position();
        EXPECT_TRUE(grid.contains({p.x, p.z})) << p.x << ", " << p.z;
        taken.insert({p.x, p.z});
      }
      EXPECT_EQ(taken.size(), std::min(grid.size(), arena().bodies.size())) << "one fighter a point";
    }
  }
}

TEST_F(StageArenaTest, TheExitOpensOnceEveryEnemyIsDownAndLeadsToTheNextStage) {
  LogCapture log;
  Load("[" + Stage(2, 2) + ", " + Stage(3, 3) + "]", 2);
  EXPECT_EQ(StageLabel(), "STAGE 1");
  TouchBorder({Players()[0]});
  // Leaving is a scene load carried out on a later tick, so a pending load is the sign that the
  // exit let someone through.
  EXPECT_FALSE(world.sceneLoadPending()) << "shut while enemies stand";
  Players()[0]->transform().SetPosition({0, 0, 0});

  KnockOut(StageArena::enemyTeam);
  EXPECT_TRUE(arena().done());
  TouchBorder(Players());  // both players in one step: one stage on
  // The counter stood at 0 for STAGE 1; a step for each of the two players would have made it 2.
  EXPECT_EQ(StageArena::progressIndexStatic, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "BBBB"));

  world.Tick(1.0 / 60);  // the reloaded scene starts
  EXPECT_EQ(StageLabel(), "STAGE 2");
  EXPECT_FALSE(arena().done());
  EXPECT_EQ(Enemies(), 3);
  EXPECT_EQ(Players().size(), 2u);
}

TEST_F(StageArenaTest, ThePlayerDownFirstKeepsTheExitShutAndTheLastStageRepeatsPastTheEnd) {
  // Index 4 with two stages: the label shows 4 + 1, while the stage played is the last one, known
  // by its 2 enemies.
  StageArena::progressIndexStatic = 4;
  Load("[" + Stage(1, 1) + ", " + Stage(2, 2) + "]");
  EXPECT_EQ(StageLabel(), "STAGE 5") << "the counter, not the stage replayed";
  EXPECT_EQ(Enemies(), 2);
  // The order matters: with the enemies down first done() turns true, as in the test above.
  KnockOut(StageArena::playerTeam);
  KnockOut(StageArena::enemyTeam);
  EXPECT_FALSE(arena().done());
}

TEST_F(StageArenaTest, NoStagesIsReportedAndGoesBackToTheHub) {
  // The arena falls back to this scene, so it is registered before Load.
  world.Service<Content>().AddTemplate("scenes/Game", R"({"objects": []})");
  LogCapture log;
  Load("[]");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the stage arena has no stages; back to the hub"));
  EXPECT_EQ(world.sceneName(), "Game");
  EXPECT_EQ(RoutingState::Get().selectedStageMode, GameModeType::Hub);
  EXPECT_EQ(world.FindObjectsOfType<ActorBody>().size(), 0u);
}

}  // namespace
}  // namespace klonkaro
