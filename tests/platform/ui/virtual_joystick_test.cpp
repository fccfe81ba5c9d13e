#include "platform/ui/virtual_joystick.h"

#include <string>

#include "ui_fixture.h"

namespace klonkaro::ui::test {
namespace {

// Two sticks of 300 units on an 800x600 screen at scale 1: their centres at (200, 300) and
// (600, 300) in screen pixels, 100 units of handle range each.
class VirtualJoystickTest : public UiTest {
 protected:
  VirtualJoystick& MakeStick(const std::string& name, Vector2 position) {
    GameObject& go = Panel(canvas, name, position, {300, 300});
    auto& stick = go.AddComponent<VirtualJoystick>();
    stick.handleRange = 100;
    stick.deadZone = 0.2f;
    stick.handle = Element(go, "Handle", {}, {60, 60}).GetComponent<RectTransform>();
    return stick;
  }
  // A finger pressed at `from` that slides to `to` (screen pixels).
  void Slide(int finger, Vector2 from, Vector2 to) {
    events().PointerDown(finger, from);
    events().PointerMove(finger, to);
  }

  GameObject& canvas = MakeCanvas();
  VirtualJoystick& left = MakeStick("Left", {-200, 0});
  VirtualJoystick& right = MakeStick("Right", {200, 0});
  const Vector2 leftCentre{200, 300}, rightCentre{600, 300};
};

TEST_F(VirtualJoystickTest, ValuesGrowFromTheDeadZoneToTheRangeAndStopThere) {
  struct Case {
    Vector2 offset;  // screen pixels from the centre, y down
    Vector2 value;   // right and up positive
    Vector2 handle;  // units from the centre, y up
  };
  const Case cases[] = {
      {{15, 0}, {0, 0}, {15, 0}},       // inside the dead zone: 0, the handle still follows
      {{60, 0}, {0.5f, 0}, {60, 0}},    // halfway between the dead zone and the range
      {{0, -100}, {0, 1}, {0, 100}},    // screen up is up
      {{-300, 0}, {-1, 0}, {-100, 0}},  // beyond the range: clamped, and so is the handle
      {{300, 300}, {0.7071f, -0.7071f}, {70.71f, -70.71f}},  // the pair's length stays 1
  };
  for (const Case& c : cases) {
    Slide(1, leftCentre + Vector2{0, 20}, leftCentre + c.offset);
    EXPECT_NEAR(left.horizontal(), c.value.x, 1e-3f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(left.vertical(), c.value.y, 1e-3f) << c.offset.x << "," << c.offset.y;
    const Vector2 handle = left.handle->anchoredPosition();
    EXPECT_NEAR(handle.x, c.handle.x, 1e-2f);
    EXPECT_NEAR(handle.y, c.handle.y, 1e-2f);
    events().PointerUp(1, leftCentre + c.offset);
  }
}

TEST_F(VirtualJoystickTest, TwoFingersSteerTwoSticksAndEachLiftReleasesOnlyItsOwn) {
  Slide(1, leftCentre + Vector2{0, 30}, leftCentre + Vector2{-100, 0});
  Slide(2, rightCentre + Vector2{0, 30}, rightCentre + Vector2{0, -100});
  EXPECT_EQ(left.value(), (Vector2{-1, 0}));
  EXPECT_EQ(right.value(), (Vector2{0, 1}));

  // A second finger on a held stick takes nothing from the first.
  Slide(3, leftCentre + Vector2{0, 30}, leftCentre + Vector2{100, 0});
  EXPECT_EQ(left.value(), (Vector2{-1, 0}));
  events().PointerUp(3, leftCentre);
  EXPECT_TRUE(left.held());

  events().PointerUp(1, leftCentre + Vector2{-100, 0});
  EXPECT_FALSE(left.held());
  EXPECT_EQ(left.value(), Vector2::zero());
  EXPECT_EQ(left.handle->anchoredPosition(), Vector2::zero());
  EXPECT_EQ(right.value(), (Vector2{0, 1}));

  // The finger may leave the stick's rectangle and keep it.
  events().PointerMove(2, {790, 300});
  EXPECT_EQ(right.value(), (Vector2{1, 0}));

  right.gameObject().SetActive(false);
  right.gameObject().SetActive(true);
  EXPECT_FALSE(right.held());
  EXPECT_EQ(right.value(), Vector2::zero());
  events().PointerMove(2, {600, 200});
  EXPECT_EQ(right.value(), Vector2::zero()) << "a stick that let go does not hear the old finger";
}

TEST_F(VirtualJoystickTest, APressOutsideTheSticksTakesNone) {
  Slide(1, {400, 300}, {300, 300});
  EXPECT_FALSE(left.held());
  EXPECT_FALSE(right.held());
}

}  // namespace
}  // namespace klonkaro::ui::test
