/*
 * Supplies the base fixture and the rectangle assertion that UI tests build on. A test makes a
 * canvas, hangs elements and panels under it, and then reaches layout, input and rendering through
 * the services of one shared world. Elements are centred on their parent by default, so positions
 * are offsets between centres with y up, while screen rectangles count y downwards from the top.
 */
#pragma once
// A world with a screen of a given size and helpers to build UI hierarchies in code.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/render/render_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace klonkaro::ui::test {

// Has the shape EXPECT_PRED_FORMAT2 asks for: both expressions' texts, then both values. Each side
// may differ by 0.001, and a NaN fails because it compares false.
inline ::testing::AssertionResult RectNear(const char* actualText, const char*, const Rect& actual,
                                           const Rect& expected) {
  auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-3f; };
  if (near(actual.x, expected.x) && near(actual.y, expected.y) && near(actual.width, expected.width) &&
      near(actual.height, expected.height))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actualText << " is (" << actual.x << ", " << actual.y << ", " << actual.width << ", "
         << actual.height << "), expected (" << expected.x << ", " << expected.y << ", " << expected.width
         << ", " << expected.height << ")";
}
// Write the expected value as Rect(...): commas inside braces would split the macro's arguments.
#define EXPECT_RECT(actual, expected) EXPECT_PRED_FORMAT2(::klonkaro::ui::test::RectNear, actual, expected)

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    world.Service<Content>().SetAssetsFolder(std::string(KLONKARO_TEST_DATA) + "/../../assets");
    SetScreen(800, 600);
  }

  void SetScreen(int width, int height) { render().SetScreenSize(width, height); }
  RenderService& render() { return world.Service<RenderService>(); }
  UiSystem& ui() { return world.Service<UiSystem>(); }
  EventSystem& events() { return world.Service<EventSystem>(); }

  GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject& go = world.CreateObject(name);
    go.AddComponent<RectTransform>();
    go.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return go;
  }
  // A rectangle with both anchors at `anchor`, its pivot at `pivot`.
  static RectTransform& Place(GameObject& go, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    // The object must already have a RectTransform; it is used unchecked.
    auto* r = go.GetComponent<RectTransform>();
    r->SetAnchorMin(anchor);
    r->SetAnchorMax(anchor);
    r->SetPivot(pivot);
    r->SetAnchoredPosition(position);
    // With both anchors on one point the size delta is the size itself.
    r->SetSizeDelta(size);
    return *r;
  }
  GameObject& Element(GameObject& parent, const std::string& name, Vector2 position = {},
                      Vector2 size = {100, 100}) {
    GameObject& go = world.CreateObject(name, &parent.transform());
    go.AddComponent<RectTransform>();
    Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return go;
  }
  GameObject& Panel(GameObject& parent, const std::string& name, Vector2 position = {},
                    Vector2 size = {100, 100}, Color color = Color::white()) {
    GameObject& go = Element(parent, name, position, size);
    go.AddComponent<Image>().color = color;
    return go;
  }

  // Built before the members of derived fixtures and destroyed after them, so they may hold
  // references into it.
  World world;
};

}  // namespace klonkaro::ui::test
