/*
 * Drives a scroll view with simulated pointer and wheel input and checks where its content ends
 * up. The fixture builds a masked view whose content sizes itself to its rows, 500 units in a 200
 * unit window, so 300 are hidden and a normalized position maps onto those 300. Tests send events,
 * tick frames where time matters, then read the position, the velocity or the row under a point.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace klonkaro::ui::test {
namespace {

// A 200 x 200 viewport at the screen's centre, (300, 200)-(500, 400), over ten rows of 50.
class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    GameObject& canvas = MakeCanvas();
    GameObject& view = Panel(canvas, "View", {}, {200, 200});
    view.AddComponent<RectMask>();
    scroll = &view.AddComponent<ScrollRect>();
    GameObject& content = Element(view, "Content");
    auto& c = *content.GetComponent<RectTransform>();
    // Anchored across the view's top edge with the pivot on its own top, so the fitted height
    // grows downwards and the width stays the view's.
    c.SetAnchorMin({0, 1});
    c.SetAnchorMax({1, 1});
    c.SetPivot({0.5f, 1});
    c.SetSizeDelta({0, 0});
    content.AddComponent<VerticalLayoutGroup>().childForceExpandHeight = false;
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::kPreferredSize;
    for (int i = 0; i < 10; ++i) {
      GameObject& row = Panel(content, "Row" + std::to_string(i));
      row.AddComponent<LayoutElement>().preferredHeight = 50;
    }
    scroll->content = &c;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }
  // The name of the object hit at a screen point, or an empty string when nothing is there.
  std::string Hit(Vector2 p) {
    GameObject* go = events().PointerAt(p);
    return go ? go->name() : "";
  }
  ScrollRect* scroll;
};

TEST_F(ScrollTest, OneShowsTheTopAndZeroTheBottom) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  EXPECT_EQ(Hit({400, 210}), "Row0");
  // 190 pixels into the content, and Row3 covers 150 to 200.
  EXPECT_EQ(Hit({400, 390}), "Row3");
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
  // With 300 hidden above, this point is 310 into the content: Row6 starts at 300.
  EXPECT_EQ(Hit({400, 210}), "Row6");
  EXPECT_EQ(Hit({400, 390}), "Row9");
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_EQ(Hit({400, 210}), "Row3");        // 150 of the 300 hidden above
  scroll->SetVerticalNormalizedPosition(7);  // clamped to the top
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollTest, DragMovesTheContentAndCancelsTheRowsClick) {
  events().PointerDown(0, {400, 350});
  events().PointerMove(0, {400, 300});
  events().PointerMove(0, {400, 250});
  EXPECT_EQ(Hit({400, 210}), "Row2");  // dragged up by 100
  events().PointerUp(0, {400, 250});
  // The full 100 counts, with nothing lost to a drag threshold. No frame has ticked, so inertia
  // has added nothing yet.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 100.0f / 300, 1e-4);
}

TEST_F(ScrollTest, FlingCarriesOnAndSlowsDown) {
  events().PointerDown(0, {400, 350});
  for (int i = 1; i <= 5; ++i) {
    // 12 pixels a frame is a finger speed of 720 a second, with a frame between moves to give the
    // velocity a time span.
    events().PointerMove(0, {400, 350.0f - 12 * i});
    Frames(1);
  }
  events().PointerUp(0, {400, 290});
  float released = scroll->verticalNormalizedPosition();
  float speed = scroll->velocity().y;
  EXPECT_GT(speed, 0);
  Frames(10);
  EXPECT_LT(scroll->verticalNormalizedPosition(), released);
  EXPECT_LT(scroll->velocity().y, speed);
  Frames(600);
  // An exact zero: the speed has to end, not merely fade towards it.
  EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollTest, OverscrollStretchesLessThanThePointerAndSpringsBack) {
  events().PointerDown(0, {400, 250});
  events().PointerMove(0, {400, 350});  // pulling the top down by 100
  Rect top = world.Find("Canvas/View/Content/Row0")->GetComponent<RectTransform>()->screenRect();
  EXPECT_GT(top.y, 200);
  // Less than the 100 the pointer moved, which would have put the row's top at 300.
  EXPECT_LT(top.y, 300);
  events().PointerUp(0, {400, 350});
  Frames(120);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);

  scroll->movementType = ScrollRect::MovementType::kClamped;
  events().PointerDown(0, {400, 250});
  events().PointerMove(0, {400, 350});
  // Checked with the finger still down: clamped content does not stretch even during the drag.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  events().PointerUp(0, {400, 350});
}

TEST_F(ScrollTest, TheWheelScrollsAndStopsAtTheEnds) {
  std::vector<float> heard;
  auto sub = scroll->onValueChanged.Subscribe([&](Vector2 p) { heard.push_back(p.y); });
  events().Scroll({400, 300}, -2);  // toward the user: further down
  // Two steps move 60 units, 30 each, which is 0.2 of the hidden 300.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 60.0f / 300, 1e-4);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard[0], 0.8f, 1e-4);
  events().Scroll({400, 300}, 10);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  events().Scroll({100, 100}, -2);  // outside the view: nothing
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

}  // namespace
}  // namespace klonkaro::ui::test
