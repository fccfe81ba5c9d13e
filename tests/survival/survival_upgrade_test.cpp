/*
 * Checks both ends of a survival upgrade: buying levels with coins through the button, and a run
 * that starts with the bought levels. The level kept by the SaveManager joins the two: the button
 * raises it, and the start of a run turns it into health and hand power. Each test loads a
 * survival scene first, as the save and the coins are used through it.
 */
#include "survival/survival_upgrade.h"

#include <gtest/gtest.h>

#include <string>

#include "fighters/actor_hand.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "survival/survival_fixture.h"
#include "widgets/game_button.h"
#include "widgets/label_ui.h"

namespace klonkaro {
namespace {

class SurvivalUpgradeTest : public testing::SurvivalTest {
 protected:
  // An upgrade button for upgrade `index` over the survival scene.
  SurvivalUpgrade& Button(int index) {
    // visibleOnAvailable lists the Price object, so it is hidden when no further level can be
    // bought.
    world.Service<Content>().AddTemplate("templates/Upgrade", R"({"name": "Upgrade", "components": [
        { "type": "Button" }, { "type": "GameButton", "isVibro": false },
        { "type": "SurvivalUpgrade", "upgradeIndex": )" + std::to_string(index) +
                                                                  R"(, "levelLabel": "#/Level",
          "priceLabel": "#/Price", "visibleOnAvailable": ["#/Price"] } ],
      "children": [ { "name": "Level", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
        { "name": "Price", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] } ] })");
    GameObject& go = world.Instantiate(world.Service<Content>().Template("templates/Upgrade"));
    Frames(1);
    return *go.GetComponent<SurvivalUpgrade>();
  }
  std::string Label(SurvivalUpgrade& upgrade, const char* name) {
    return upgrade.transform().Find(name)->gameObject().GetComponent<LabelUI>()->TextContent();
  }
  // Bypasses the Button's click, so a test can try to buy even when the Button is not
  // interactable.
  void Buy(SurvivalUpgrade& upgrade) { upgrade.GetComponent<GameButton>()->HandleButton(); }
};

TEST_F(SurvivalUpgradeTest, EachPurchasePaysTheLevelsPriceUntilLevelFive) {
  Load({testing::SurvivalWorld(testing::Wave(1))});
  Game::coins->Change(4000);
  SurvivalUpgrade& upgrade = Button(0);
  int raised = 0;
  Subscription onUpgraded = SurvivalUpgrade::OnUpgraded().Subscribe([&] { ++raised; });
  EXPECT_EQ(Label(upgrade, "Level"), "1");
  EXPECT_EQ(Label(upgrade, "Price"), "300");
  Buy(upgrade);
  EXPECT_EQ(Game::coins->Value(), 3700);
  EXPECT_EQ(save().GetSurvivalUpgradeLevel(0), 2);
  EXPECT_EQ(Label(upgrade, "Price"), "800");
  for (int i = 0; i < 3; ++i) Buy(upgrade);
  // The first two purchases cost 300 + 800 = 1100, the other two 2700.
  EXPECT_EQ(Game::coins->Value(), 200);  // 3800 for the four levels
  EXPECT_EQ(Label(upgrade, "Level"), "5");
  // The text keeps a price at level 5; only the object that holds it is hidden.
  EXPECT_EQ(Label(upgrade, "Price"), "1500");
  EXPECT_EQ(raised, 4);
  EXPECT_FALSE(SurvivalUpgrade::CanUpgrade(0, false));
  EXPECT_FALSE(SurvivalUpgrade::CanUpgrade(0, true));
  EXPECT_FALSE(upgrade.GetComponent<ui::Button>()->interactable);
  EXPECT_FALSE(upgrade.transform().Find("Price")->gameObject().activeSelf());
  // With 5200 in hand the next purchase can fail only because of the level, not for want of coins.
  Game::coins->Change(5000);
  Buy(upgrade);
  EXPECT_EQ(save().GetSurvivalUpgradeLevel(0), 5);
  EXPECT_EQ(Game::coins->Value(), 5200);
}

TEST_F(SurvivalUpgradeTest, WithoutEnoughCoinsNothingIsBoughtAndAffordabilityIsTheBalanceAgainstThePrice) {
  Load({testing::SurvivalWorld(testing::Wave(1))});
  save().SetSurvivalUpgradeLevel(1, 2);
  // One coin short of the 800 asked at level 2. The second argument of CanUpgrade brings the
  // balance in: with false only the level counts, and the button likewise stays interactable.
  Game::coins->Change(799);
  SurvivalUpgrade& upgrade = Button(1);
  EXPECT_FALSE(SurvivalUpgrade::CanUpgrade(1, true));
  EXPECT_TRUE(SurvivalUpgrade::CanUpgrade(1, false));
  EXPECT_TRUE(upgrade.GetComponent<ui::Button>()->interactable);
  Buy(upgrade);
  EXPECT_EQ(save().GetSurvivalUpgradeLevel(1), 2);
  EXPECT_EQ(Game::coins->Value(), 799);
  // Exactly the price is enough.
  Game::coins->Change(1);
  EXPECT_TRUE(SurvivalUpgrade::CanUpgrade(1, true));
}

TEST_F(SurvivalUpgradeTest, ARunStartsWithTheBoughtHealthAndPunchPower) {
  // Written out because SurvivalWorld adds no SurvivalUpgradesApplier. The 15 and 4 differ from
  // the values expected below, so the test shows that the levels replace what the template sets.
  const std::string world0 = R"({"name": "World", "components": [ { "type": "SurvivalSpawner" } ],
    "children": [ { "name": "Player", "components": [ { "type": "SurvivalUpgradesApplier" } ], "children": [
      { "name": "Body", "components": [ { "type": "Rigidbody" }, { "type": "ActorBody", "health": 15 } ] },
      { "name": "HandL", "components": [ { "type": "Rigidbody" }, { "type": "ActorHand", "power": 4 } ] },
      { "name": "HandR", "components": [ { "type": "Rigidbody" }, { "type": "ActorHand", "power": 4 } ] } ] } ] })";
  Load({world0});
  // Saved before the run starts, since the levels are applied then: upgrade 0 is health, level 3
  // giving 3, and upgrade 1 is hand power, level 2 giving 2.
  save().SetSurvivalUpgradeLevel(0, 3);
  save().SetSurvivalUpgradeLevel(1, 2);
  GameShell::current->LoadSurvival();
  Frames(2);
  EXPECT_EQ(world.Find("World/Player/Body")->GetComponent<ActorBody>()->health, 3);
  for (const char* hand : {"World/Player/HandL", "World/Player/HandR"})
    EXPECT_EQ(world.Find(hand)->GetComponent<ActorHand>()->power, 2);
}

}  // namespace
}  // namespace klonkaro
