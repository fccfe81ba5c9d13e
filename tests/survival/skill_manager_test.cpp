/*
 * Runs the skill system inside a survival world without waves: skills are drawn as an offer,
 * learned, and their effects read back from the player, the coins, the minions and the time scale.
 * Most tests call LearnSkill directly on the loaded configs; the last two go through AddSkillPoint
 * and the card screen, where the delay before the offer and the pausing of time matter too.
 */
#include "survival/skill_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/time.h"
#include "session/time_manager.h"
#include "survival/survival_fixture.h"
#include "widgets/label_ui.h"

namespace klonkaro {
namespace {

// Builds one JSON entry for the configs list. The name and type are pasted in unescaped, so they
// must not hold quotes or backslashes.
std::string Config(const std::string& name, const char* type, float value, bool unique = false) {
  return R"({ "displayName": ")" + name + R"(", "skillType": ")" + type + R"(", "value": )" +
         std::to_string(value) + R"(, "isUnique": )" + (unique ? "true" : "false") + " }";
}

class SkillManagerTest : public testing::SurvivalTest {
 protected:
  // A world with no waves: only the player and the skills.
  void StartWith(const std::string& skills) {
    // Added before Start, since a world's skills may refer to it as @templates/Minion while
    // loading.
    world.Service<Content>().AddTemplate("templates/Minion", R"({"name": "Minion", "components": [
        { "type": "Rigidbody", "isKinematic": true }, { "type": "ActorBody", "team": 0 } ] })");
    Start({testing::SurvivalWorld("", skills)});
  }
  SkillManager& skills() { return *SkillManager::current; }
  ActorBody& player() { return *world.Find("World/Player")->GetComponent<ActorBody>(); }
  std::set<std::string> Names(const std::vector<SkillManager::SkillConfig>& offer) {
    std::set<std::string> names;
    for (const auto& config : offer) names.insert(config.displayName);
    return names;
  }
  // Counts the fighters in the world less the player, which holds because these worlds have no
  // enemies.
  int Minions() { return static_cast<int>(world.FindObjectsOfType<ActorBody>().size()) - 1; }
};

TEST_F(SkillManagerTest, AnOfferHoldsDistinctSkillsUpToTheCardCount) {
  StartWith(R"("SkillsNum": 3, "configs": [ )" + Config("A", "Life", 1) + "," + Config("B", "Life", 1) + "," +
            Config("C", "Life", 1) + "," + Config("D", "Life", 1) + "," + Config("E", "Life", 1) + " ]");
  // The draw is random, so many seeds are tried; a repeated skill would make the set of names
  // smaller than the offer.
  for (int seed = 0; seed < 50; ++seed) {
    Random::InitState(seed);
    const auto offer = skills().GetRandom();
    EXPECT_EQ(offer.size(), 3u);
    EXPECT_EQ(Names(offer).size(), 3u);
  }
  // With two skills left for three cards, the offer shrinks to both of them instead of repeating
  // one.
  skills().configs.resize(2);
  EXPECT_EQ(Names(skills().GetRandom()), (std::set<std::string>{"A", "B"}));
}

TEST_F(SkillManagerTest, AUniqueSkillOnceLearnedIsNeverOfferedAgainAnOrdinaryOneIs) {
  StartWith(R"("SkillsNum": 2, "configs": [ )" + Config("HEAL", "Life", 1) + "," +
            Config("FAST", "GameSpeed", 0, true) + " ]");
  skills().LearnSkill(skills().configs[0]);
  skills().LearnSkill(skills().configs[0]);
  skills().LearnSkill(skills().configs[1]);
  // Starting from 3 health, the ordinary skill learned twice adds 1 each time.
  EXPECT_EQ(player().health, 5);
  // Two cards are allowed, yet HEAL stands alone: the learned unique skill leaves its place empty.
  for (int seed = 0; seed < 20; ++seed) {
    Random::InitState(seed);
    EXPECT_EQ(Names(skills().GetRandom()), (std::set<std::string>{"HEAL"}));
  }
}

TEST_F(SkillManagerTest, CopiesRoundHalvesToEvenAndStandBesideThePlayer) {
  StartWith(R"("SkillsNum": 1, "minionTemplate": "@templates/Minion", "configs": [ )" +
            Config("TWO", "AddCopy", 2.5f) + "," + Config("FOUR", "AddCopy", 3.5f) + " ]");
  skills().LearnSkill(skills().configs[0]);
  // 2.5 becomes 2 and 3.5 becomes 4, so the total goes from 2 to 6. Rounding halves up would end
  // at 7, and dropping the fraction at 5.
  EXPECT_EQ(Minions(), 2);
  skills().LearnSkill(skills().configs[1]);
  EXPECT_EQ(Minions(), 6);
  for (ActorBody* body : world.FindObjectsOfType<ActorBody>()) {
    if (body == &player()) continue;
    EXPECT_NEAR((body->transform().position() - player().transform().position()).magnitude(), 2.0f, 1e-3f);
    // Copies share the player's parent, so they are siblings and not children carried along by its
    // transform.
    EXPECT_EQ(body->transform().parent(), player().transform().parent());
  }
}

TEST_F(SkillManagerTest, ACopyWithoutAMinionTemplateIsLoggedAndDoesNothing) {
  StartWith(R"("configs": [ )" + Config("ONE", "AddCopy", 1) + " ]");
  LogCapture log;
  skills().LearnSkill(skills().configs[0]);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the copy skill has no minion template"));
  EXPECT_EQ(Minions(), 0);
}

TEST_F(SkillManagerTest, EachKindActsOnTheRunItsWay) {
  StartWith(R"("configs": [ )" + Config("BACK", "DamageBack", 2) + "," +
            Config("COINS", "InstantCoins", 12.5f) + "," + Config("MAGNET", "ObtainableMagnet", 1.5f) + "," +
            Config("NONE", "Undefined", 3) + " ]");
  // Walks a copy of the list, so the loop stays valid even if learning a skill alters the
  // manager's own configs.
  for (const auto& config : std::vector<SkillManager::SkillConfig>(skills().configs))
    skills().LearnSkill(config);
  EXPECT_EQ(player().damageBack(), 2);
  // The 12.5 coins are paid as a whole number, straight into the balance and not the collected
  // stack.
  EXPECT_EQ(Game::coins->Value(), 12);
  EXPECT_FLOAT_EQ(player().obtainRadius, 2.5f);
  // None of these kinds touches health, and the Undefined one with value 3 passes without effect.
  EXPECT_EQ(player().health, 3);
}

TEST_F(SkillManagerTest, AChosenCardResumesTheGameAtTheNewSpeed) {
  StartWith(R"("SkillsNum": 2, "configs": [ )" + Config("SPEED", "GameSpeed", 0.25f) + "," +
            Config("HEAL", "Life", 1) + " ]");
  skills().AddSkillPoint();
  // The offer comes between 1.4 and 1.6 seconds after the point is earned. Until then the game
  // runs slowed, and once the cards show it stands still.
  Seconds(1.4);
  EXPECT_FALSE(OfferShown());
  EXPECT_NEAR(Time::timeScale(), 0.33f, 1e-5f);
  Seconds(0.2);
  ASSERT_TRUE(OfferShown());
  EXPECT_EQ(Time::timeScale(), 0);
  ASSERT_EQ(SkillUI::current->cards.size(), 2u);
  // Cards come in random order, so the speed card is found by its title.
  const size_t speed = SkillUI::current->cards[0]->titleLabel->TextContent() == "SPEED" ? 0 : 1;
  TapCard(speed);
  EXPECT_FALSE(OfferShown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.25f);
  // The gain of 0.25 on a speed of 1 must also be in the main scale, not just in the current one.
  EXPECT_FLOAT_EQ(Game::time->MainTimeScale(), 1.25f);
}

TEST_F(SkillManagerTest, NoOfferOnceThePlayerIsDown) {
  StartWith(testing::kTwoSkills);
  skills().AddSkillPoint();
  // Takes all 3 health while the offer is still pending; it must then be dropped and time must run
  // at its normal speed again.
  player().Damage(3);
  Seconds(2);
  EXPECT_FALSE(OfferShown());
  EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace klonkaro
