/*
 * Damages a fighter's body and follows the number that appears on the canvas: its text and colour,
 * its rise and shrinking, its place on screen and its removal. The fixture builds the canvas by
 * hand around a hidden sample item, and the world is then searched for an item other than that
 * sample.
 */
#include "ui/damage_ui.h"

#include <gtest/gtest.h>

#include "fighters/fighter_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/damage_item_ui.h"
#include "widgets/label_ui.h"

namespace klonkaro {
namespace {

class DamageUITest : public FighterTest {
 protected:
  DamageUITest() {
    world.CreateObject("Camera").AddComponent<Camera>();
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>();
    damage = &canvas.AddComponent<DamageUI>();
    GameObject& item = world.CreateObject("Item", &canvas.transform());
    item.AddComponent<ui::RectTransform>();
    GameObject& label = world.CreateObject("Label", &item.transform());
    label.AddComponent<ui::RectTransform>();
    label.AddComponent<ui::Text>();
    auto& sample = item.AddComponent<DamageItemUI>();
    sample.label = &label.AddComponent<LabelUI>();
    // The sample is a pattern and not a number, so it is switched off before DamageUI gets it.
    item.SetActive(false);
    damage->itemSample = &sample;
  }
  // Returns the first item that is not the sample, or null when no number exists. Each test hits a
  // single body, so the first is the one it wants.
  DamageItemUI* Shown() const {
    for (auto* item : world.FindObjectsOfType<DamageItemUI>())
      if (item != damage->itemSample.get()) return item;
    return nullptr;
  }
  DamageUI* damage;
};

TEST_F(DamageUITest, ANumberInTheFightersColourRisesAndIsRemoved) {
  Frames(1);  // DamageUI subscribes when it starts
  Fighter f = MakeFighter("Enemy", {2, 0, 1}, 5);
  f.root->GetComponent<Painter>()->color = Color{0, 0.5f, 1, 1};
  f.body->Damage(2);
  DamageItemUI* item = Shown();
  ASSERT_NE(item, nullptr);
  auto* text = item->label->GetComponent<ui::Text>();
  EXPECT_EQ(text->text, "2");
  EXPECT_EQ(text->color, (Color{0, 0.5f, 1, 1}));
  Frames(45);  // 0.75 s: risen, then shrunk away
  ui::RectTransform* rt = item->label->GetRT();
  EXPECT_NEAR(rt->anchoredPosition().y, 72, 1e-3f);
  EXPECT_NEAR(rt->transform().localScale().x, 0, 1e-3f);
  // 45 and 70 frames make 115, about 1.92 s at 60 a second: the item still exists, though shrunk
  // to nothing. Six more pass the two seconds.
  Frames(70);
  EXPECT_NE(Shown(), nullptr);
  Frames(6);  // two seconds of game time
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(DamageUITest, NumberFollowsItsBodyOnScreen) {
  Frames(1);
  Fighter f = MakeFighter("Enemy", {2, 0, 1}, 5);
  f.body->Damage(1);
  DamageItemUI* item = Shown();
  ASSERT_NE(item, nullptr);
  // The body moves after the hit, so a number placed only once would be left behind.
  f.rb->SetPosition({-3, 0, -2});
  Frames(2);
  Vector2 expected = Camera::main()->WorldToPixel(f.body->transform().position());
  Vector2 shown = item->GetComponent<ui::RectTransform>()->screenRect().center();
  EXPECT_NEAR(shown.x, expected.x, 0.5f);
  EXPECT_NEAR(shown.y, expected.y, 0.5f);
}

TEST_F(DamageUITest, StopsListeningWhenDestroyed) {
  Frames(1);
  const size_t listening = ActorBody::OnDamage.handlerCount();  // the fighters' feedback listens too
  world.Destroy(damage->gameObject());
  Frames(1);
  EXPECT_EQ(ActorBody::OnDamage.handlerCount(), listening - 1);
}

}  // namespace
}  // namespace klonkaro
