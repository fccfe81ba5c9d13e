/*
 * Drops coins into a small field with a player and a second fighter, runs frames and checks which
 * coins are picked up and where their value goes. SetUp loads the field before a test places its
 * coins, because collection is counted through the scene's CoinsManager, reached as Game::coins.
 */
#include "survival/obtainable_currency.h"

#include <gtest/gtest.h>

#include "economy/coins_manager.h"
#include "fighters/actor_body.h"
#include "fighters/actor_controller.h"
#include "fighters/targetable_player.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/store/prefs.h"
#include "session/game.h"

namespace klonkaro {
namespace {

// A player at the origin whose pickup radius reaches 3, a second fighter at x = 6 whose movement
// driver is switched off, and coins worth 4 placed by the tests.
constexpr const char* kField = R"({"objects": [
  { "name": "Managers", "components": [ { "type": "SaveManager" }, { "type": "CoinsManager" } ] },
  { "name": "Player", "components": [ { "type": "TargetablePlayer" }, { "type": "ActorController", "actorBody": "#/Player/Body" } ],
    "children": [ { "name": "Body", "components": [ { "type": "Rigidbody", "useGravity": false }, { "type": "SphereCollider", "radius": 0.5 },
        { "type": "ActorBody", "actor": "#/Player", "health": 3, "obtainRadius": 3 } ] } ] },
  { "name": "Still", "transform": { "localPosition": [6, 0, 0] },
    "components": [ { "type": "ActorController", "enabled": false, "actorBody": "#/Still/Body" } ],
    "children": [ { "name": "Body", "components": [ { "type": "Rigidbody", "useGravity": false }, { "type": "SphereCollider", "radius": 0.5 },
        { "type": "ActorBody", "actor": "#/Still", "health": 3, "team": 1 } ] } ] }
]})";

class ObtainableCurrencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps saved values in memory, set before the scene brings in its SaveManager, so that stored
    // progress cannot leak into the counts.
    Prefs::UseMemory();
    auto& content = world.Service<Content>();
    content.AddTemplate("templates/Coin",
                        R"({"name": "Coin", "components": [ { "type": "Rigidbody", "isKinematic": true },
        { "type": "SphereCollider", "radius": 0.3, "isTrigger": true }, { "type": "ObtainableCurrency", "speed": 5, "value": 4 } ] })");
    content.AddTemplate("scenes/Field", kField);
    world.LoadSceneNow("Field");
    // Lets the scene's components run for two frames before the first coin appears.
    Frames(2);
  }
  GameObject& Coin(Vector3 at) {
    return world.Instantiate(world.Service<Content>().Template("templates/Coin"), at, Quaternion::identity());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }
  World world;
};

TEST_F(ObtainableCurrencyTest, ACoinInsideTheRadiusFliesToThePlayerAndIsCollectedOnce) {
  // The coin is 2.5 from the player, inside the radius of 3. Held as a Ref, which tests false once
  // the object is destroyed, so the check after the frames is valid.
  Ref<GameObject> coin = &Coin({0, 0, 2.5f});
  // At (-3, 0, -3) the distance is about 4.24: each axis alone is within 3, but the straight line
  // is not.
  Ref<GameObject> far = &Coin({-3, 0, -3});  // out of reach: stays where it fell
  Frames(90);
  EXPECT_FALSE(coin);
  EXPECT_EQ(Game::coins->collectedStack, 4);
  // The pickup lands in the collected stack and leaves the balance at 0.
  EXPECT_EQ(Game::coins->Value(), 0);
  ASSERT_TRUE(far);
  EXPECT_NEAR(far->transform().position().x, -3, 1e-4f);
  EXPECT_FLOAT_EQ(far->transform().localScale().x, 1);
}

TEST_F(ObtainableCurrencyTest, AFighterThatCannotMoveLeavesTheCoinWhereItIs) {
  // Placed right on the still fighter and 6 from the player, so neither distance to the fighter
  // nor the player's reach can explain the result.
  Ref<GameObject> coin = &Coin({6, 0, 0});
  Frames(30);
  ASSERT_TRUE(coin);
  EXPECT_EQ(Game::coins->collectedStack, 0);
}

}  // namespace
}  // namespace klonkaro
