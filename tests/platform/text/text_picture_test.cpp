// Text drawn by the render layer's software backend lands inside its label's rectangle.

#include <gtest/gtest.h>

#include "platform/render/sdl_backend.h"
#include "platform/text/font_fixture.h"
#include "platform/text/text_layout.h"

namespace klonkaro {
namespace {

struct Ink {
  int inside = 0, outside = 0;
  int left = 0, right = 0;  // inside, either half
};

// Sorts the lit pixels of an image by whether they lie in the rectangle, and those inside by half.
// It assumes a black background.
Ink Count(const Image& img, const Rect& rect) {
  Ink ink;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* t = img.texel(x, y);
      // Also skips the faintest edges of glyphs, on both sides of the rectangle alike.
      if (t[0] + t[1] + t[2] < 60) continue;  // background
      // Tests the pixel's centre, so with whole-number edges no pixel sits on the border: x = 20
      // is tested at 20.5.
      if (rect.Contains({x + 0.5f, y + 0.5f})) {
        ++ink.inside;
        (x < rect.center().x ? ink.left : ink.right)++;
      } else {
        ++ink.outside;
      }
    }
  }
  return ink;
}

TEST(TextPictureTest, TextPixelsFallInsideTheLabelOnly) {
  auto backend = SdlBackend::Offscreen(320, 200, /*gpu=*/false);
  ASSERT_NE(backend, nullptr);
  TextureRegistry textures;
  auto font = LoadFont(textures);
  ASSERT_NE(font, nullptr);
  DrawList list;
  TextStyle style;
  style.alignment = TextAnchor::kMiddleCenter;

  struct Label {
    const char* text;
    Rect rect;
    float size;
  } labels[] = {{"KLONKARO <color=#FF3030>42</color>", {20, 30, 280, 50}, 32},
                {"small type wraps inside its box, \u00C9T\u00C9 \u00E0 \u00FC", {60, 100, 140, 80}, 14}};
  for (const Label& l : labels) {
    style.fontSize = l.size;
    TextLayout layout;
    layout.Update(*font, l.text, style, l.rect.size());
    EXPECT_GE(layout.result().lines.size(), 1u);
    // Quads are relative to the label's corner, so that corner is the origin to draw at. The
    // layout ends with this pass, before the list is rendered, so the list must not depend on it.
    layout.Draw(list, 0, l.rect.min(), Color::white());
  }
  backend->Render(list, textures, Color::black());
  Image img = backend->ReadPixels();
  for (const Label& l : labels) {
    Ink ink = Count(img, l.rect);
    // A twentieth of the area: over 700 pixels for the first label and 560 for the second.
    EXPECT_GT(ink.inside, l.rect.width * l.rect.height / 20) << l.text;
    // Centred text has to spread over both halves.
    EXPECT_GT(ink.left, ink.inside / 4) << l.text;
    EXPECT_GT(ink.right, ink.inside / 4) << l.text;
  }
  Ink big = Count(img, labels[0].rect), small = Count(img, labels[1].rect);
  // Only these two labels are drawn, so what lies outside one must be the ink of the other. Equal
  // counts mean there are no stray pixels.
  EXPECT_EQ(big.outside, small.inside);
  EXPECT_EQ(small.outside, big.inside);
  // The tag's red reaches the screen.
  int red = 0;
  for (int y = 30; y < 80; ++y) {
    for (int x = 20; x < 300; ++x) {
      const uint8_t* t = img.texel(x, y);
      // The loops cover the first label's rectangle. The tag's green and blue are 0x30, or 48,
      // well under the limit of 90, while white text fails it.
      red += t[0] > 200 && t[1] < 90 && t[2] < 90;
    }
  }
  EXPECT_GT(red, 50);
}

}  // namespace
}  // namespace klonkaro
