/*
 * Fills one card twice from a skill config and checks its title, its colours and its illustration.
 * The second Init reuses the same card with a rarity that has no colour, which shows both what is
 * kept and what is replaced.
 */
#include "survival/skill_card.h"

#include <gtest/gtest.h>

#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "widgets/label_ui.h"

namespace klonkaro {
namespace {

TEST(SkillCardTest, ACardTakesItsRaritysColourAndOneIllustration) {
  World world;
  auto& content = world.Service<Content>();
  content.AddTemplate("templates/Art", R"({"name": "Art"})");
  content.AddTemplate("templates/Card", R"({"name": "Card", "components": [
      { "type": "SkillCard", "titleLabel": "#/Title", "bodyLabel": "#/Body", "icon": "#/Icon",
        "rarityColors": ["#ff0000", "#00ff00"] } ],
    "children": [ { "name": "Title", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
      { "name": "Body", "components": [ { "type": "Text" }, { "type": "LabelUI" } ] },
      { "name": "Icon", "components": [ { "type": "Image" } ] } ] })");
  GameObject& go = world.Instantiate(content.Template("templates/Card"));
  SkillCard& card = *go.GetComponent<SkillCard>();
  SkillManager::SkillConfig config;
  config.displayName = "HEAL";
  config.bodyText = "+2 health";
  // Rarity counts from zero, so 1 picks the second colour, #00ff00, for both the icon and the body
  // text.
  config.Rarity = 1;
  config.viewTemplate = &content.Template("templates/Art");
  card.Init(config, 0);
  EXPECT_EQ(card.titleLabel->TextContent(), "HEAL");
  EXPECT_EQ(card.icon->color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(go.transform().Find("Body")->gameObject().GetComponent<ui::Text>()->color, (Color{0, 1, 0, 1}));
  config.Rarity = 2;  // past the colours: they stay as they are
  card.Init(config, 0);
  // Destroyed objects stay in the world until they are flushed; without this the first Init's
  // illustration could still be counted below.
  world.FlushDestroyed();
  EXPECT_EQ(card.icon->color, (Color{0, 1, 0, 1}));
  // Both calls used the same Art template, so a count of 2 would mean the earlier illustration was
  // left behind.
  int illustrations = 0;
  for (Transform* child : go.transform().children()) illustrations += child->gameObject().name() == "Art";
  EXPECT_EQ(illustrations, 1);
}

}  // namespace
}  // namespace klonkaro
