// UI components come from the same JSON content as everything else.

#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace klonkaro::ui::test {
namespace {

// References such as "#/List/Play" are paths from the template's root, with "#" standing for Menu
// itself. In a component "type" names the component, so the image's own kind goes under
// "imageType". Fields left out keep their defaults, like the padding's other three sides.
constexpr const char* kMenu = R"({
  "name": "Menu",
  "components": [
    { "type": "RectTransform" },
    { "type": "Canvas", "sortingOrder": 3 },
    { "type": "CanvasScaler", "referenceResolution": [400, 300], "matchWidthOrHeight": 0.5 }
  ],
  "children": [
    { "name": "List",
      "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20] },
        { "type": "VerticalLayoutGroup", "spacing": 4, "padding": { "top": 6 }, "childForceExpandHeight": false }
      ],
      "children": [
        { "name": "Play",
          "components": [
            { "type": "RectTransform" },
            { "type": "Image", "color": [0.2, 0.8, 0.3, 1], "cornerRadius": 8, "imageType": "Simple" },
            { "type": "LayoutElement", "preferredHeight": 40 },
            { "type": "Button", "targetGraphic": "#/List/Play" }
          ],
          "children": [
            { "name": "Label", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              { "type": "Text", "text": "PLAY", "fontSize": 24, "alignment": "MiddleCenter", "raycastTarget": false } ] }
          ] },
        { "name": "Sound",
          "components": [
            { "type": "RectTransform" },
            { "type": "Image" },
            { "type": "LayoutElement", "preferredHeight": 30 },
            { "type": "Toggle", "isOn": false, "graphic": "#/List/Sound/Check" }
          ],
          "children": [ { "name": "Check", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] }
      ] }
  ]
})";

TEST_F(UiTest, MenuFromContentLaysOutAndClicks) {
  GameObject& tmpl = world.Service<Content>().AddTemplate("templates/Menu", kMenu);
  GameObject& menu = world.Instantiate(tmpl);
  auto& canvas = *menu.GetComponent<Canvas>();
  EXPECT_EQ(canvas.sortingOrder, 3);
  // No frame has ticked since the menu was made, so the layout is run by hand before scale and
  // rectangles are read.
  ui().UpdateLayout();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2);  // 800 x 600 is twice the reference both ways

  GameObject& play = *world.Find("Menu/List/Play");
  auto& button = *play.GetComponent<Button>();
  // The path resolves to the Image of this instance, not to the one in the template it was made
  // from.
  EXPECT_EQ(button.targetGraphic.get(), play.GetComponent<Image>());
  EXPECT_EQ(world.Find("Menu/List/Play/Label")->GetComponent<Text>()->alignment, TextAnchor::kMiddleCenter);
  // 10 units in from the canvas edge, then 6 of padding, all doubled.
  EXPECT_RECT(play.GetComponent<RectTransform>()->screenRect(), Rect(20, 32, 760, 80));

  int clicks = 0;
  auto sub = button.onClick.Subscribe([&] { ++clicks; });
  // The label is no raycast target: a tap on it lands on the button under it.
  EXPECT_FALSE(events().Tap(*world.Find("Menu/List/Play/Label")));
  EXPECT_TRUE(events().Tap(play));
  // Both taps clicked. The first returned false because the object hit was not the label it was
  // asked to tap, so the result does not tell whether a click happened.
  EXPECT_EQ(clicks, 2);

  auto& toggle = *world.Find("Menu/List/Sound")->GetComponent<Toggle>();
  EXPECT_FALSE(toggle.isOn());
  // The graphic follows the "isOn": false of the content before this toggle has had a tap.
  EXPECT_FALSE(world.Find("Menu/List/Sound/Check")->GetComponent<Image>()->enabled());
  events().Tap(toggle.gameObject());
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(world.Find("Menu/List/Sound/Check")->GetComponent<Image>()->enabled());
}

}  // namespace
}  // namespace klonkaro::ui::test
