// A small screen drawn by the software renderer: things are where the layout puts them.

#include <memory>

#include "platform/render/sdl_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace klonkaro::ui::test {
namespace {

// 320 x 240: a blue pane (20..300, 20..220), a green button (80..240, 45..95) labelled in white,
// a toggle box (55..85, 135..165) with a red check (61..79, 141..159), and a bar (120..260,
// 142..158) filled orange to half.
class ScreenshotTest : public UiTest {
 protected:
  ScreenshotTest() {
    // The base fixture has already set 800 x 600. Screen and offscreen backend must share one
    // size, or the pixels read back would not match the layout's coordinates.
    SetScreen(320, 240);
    backend = SdlBackend::Offscreen(320, 240, /*gpu=*/false);
    // A null backend is skipped here and reported by the test's first assertion, since a fatal
    // gtest assertion cannot be used in a constructor.
    if (backend) render().SetBackend(backend.get());
    GameObject& canvas = MakeCanvas();
    GameObject& pane = Panel(canvas, "Pane", {}, {280, 200}, Color(0.1f, 0.2f, 0.5f));
    pane.GetComponent<Image>()->cornerRadius = 12;
    GameObject& button = Panel(pane, "Play", {0, 50}, {160, 50}, Color(0.2f, 0.8f, 0.3f));
    button.GetComponent<Image>()->cornerRadius = 10;
    button.AddComponent<Button>();
    auto& label = Element(button, "Label", {}, {160, 50}).AddComponent<Text>();
    label.text = "PLAY";
    label.fontSize = 28;
    label.alignment = TextAnchor::kMiddleCenter;
    label.raycastTarget = false;
    GameObject& box = Panel(pane, "Sound", {-90, -30}, {30, 30}, Color(0.6f, 0.6f, 0.6f));
    toggle = &box.AddComponent<Toggle>();
    GameObject& check = Panel(box, "Check", {}, {18, 18}, Color(0.9f, 0.1f, 0.1f));
    // The check lies over the middle of the box, so it stays out of hit tests and a tap there
    // meets the box.
    check.GetComponent<Image>()->raycastTarget = false;
    toggle->graphic = check.GetComponent<Image>();
    GameObject& bar = Panel(pane, "Bar", {30, -30}, {140, 16}, Color::black());
    auto& fill = *Panel(bar, "Fill", {}, {140, 16}, Color(1, 0.6f, 0)).GetComponent<Image>();
    fill.type = Image::Type::kFilled;
    fill.fillAmount = 0.5f;
  }
  // The backend is a member of this class and dies before the base's world, so the render service
  // has to let go of it first.
  ~ScreenshotTest() override { render().SetBackend(nullptr); }

  // Ticks a frame before reading, so changes made since the last shot show up in the pixels.
  klonkaro::Image Shot() {
    world.Tick(1.0 / 60);
    return backend->ReadPixels();
  }
  // Allows 12 steps of 255 on red, green and blue and ignores alpha: a wanted 153 accepts 141 to
  // 165.
  static bool Near(const klonkaro::Image& img, int x, int y, Color c) {
    const uint8_t* t = img.texel(x, y);
    Rgba8 want = Rgba8::From(c);
    return std::abs(t[0] - want.r) <= 12 && std::abs(t[1] - want.g) <= 12 && std::abs(t[2] - want.b) <= 12;
  }

  std::unique_ptr<SdlBackend> backend;
  Toggle* toggle = nullptr;
};

TEST_F(ScreenshotTest, ColoursAndTextLandWhereTheLayoutPutsThem) {
  ASSERT_NE(backend, nullptr);
  klonkaro::Image img = Shot();
  EXPECT_TRUE(Near(img, 5, 5, Color::black()));
  EXPECT_TRUE(Near(img, 40, 200, Color(0.1f, 0.2f, 0.5f)));
  EXPECT_TRUE(Near(img, 90, 70, Color(0.2f, 0.8f, 0.3f)));
  EXPECT_TRUE(Near(img, 70, 150, Color(0.9f, 0.1f, 0.1f)));
  EXPECT_TRUE(Near(img, 57, 150, Color(0.6f, 0.6f, 0.6f)));
  // Half of the bar's 140 pixels puts the cut at x = 190: 130 is filled, 250 still shows the black
  // bar.
  EXPECT_TRUE(Near(img, 130, 150, Color(1, 0.6f, 0)));
  EXPECT_TRUE(Near(img, 250, 150, Color::black()));

  // The label's white pixels, all inside the button.
  int inside = 0, outside = 0;
  const Rect buttonRect{80, 45, 160, 50};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* t = img.texel(x, y);
      // White alone has all three channels at 200 or more in this scene; the grey box stops at
      // 153.
      if (t[0] < 200 || t[1] < 200 || t[2] < 200) continue;
      (buttonRect.Contains({x + 0.5f, y + 0.5f}) ? inside : outside)++;
    }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);

  EXPECT_TRUE(events().Tap(toggle->gameObject()));
  EXPECT_FALSE(toggle->isOn());
  img = Shot();
  // The toggle started on. Switched off, it hides its graphic, and the pixel that was red shows
  // the box's grey.
  EXPECT_TRUE(Near(img, 70, 150, Color(0.6f, 0.6f, 0.6f)));
}

}  // namespace
}  // namespace klonkaro::ui::test
