/*
 * Checks the factor that a canvas scaler derives from screen size, reference resolution and match
 * value, and that the factor reaches the canvas and its children. The parameterised test runs the
 * whole path: set the screen, add the scaler, update the layout, read the canvas. The fallback
 * test calls ScaleFor directly on a scaler that belongs to no game object.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include "ui_fixture.h"

namespace klonkaro::ui::test {
namespace {

struct ScalerCase {
  Vector2 screen;
  float match;
  float scale;
};

class CanvasScalerTest : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

// Reference 1920 x 1080 on 16:9, 4:3, 1:1 and a portrait phone.
TEST_P(CanvasScalerTest, BlendsWidthAndHeightRatiosInLogSpace) {
  const ScalerCase& c = GetParam();
  SetScreen(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
  GameObject& go = MakeCanvas();
  auto& scaler = go.AddComponent<CanvasScaler>();
  scaler.referenceResolution = {1920, 1080};
  scaler.matchWidthOrHeight = c.match;
  ui().UpdateLayout();
  auto& canvas = *go.GetComponent<Canvas>();
  // In log space the factor is (w / 1920)^(1 - match) * (h / 1080)^match. For 1024 x 768 at 0.5
  // that is sqrt(0.5333 * 0.7111) = 0.6158, whereas a plain average would give 0.6222 and miss the
  // tolerance.
  EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4);
  EXPECT_NEAR(canvas.size().x, c.screen.x / c.scale, 1e-2);
  // The canvas's own rectangle covers the screen whatever the factor.
  EXPECT_RECT(go.GetComponent<RectTransform>()->screenRect(), Rect(0, 0, c.screen.x, c.screen.y));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScalerTest,
    ::testing::Values(ScalerCase{{1280, 720}, 0, 2.0f / 3}, ScalerCase{{1280, 720}, 1, 2.0f / 3},
                      ScalerCase{{1024, 768}, 0, 1024.0f / 1920}, ScalerCase{{1024, 768}, 1, 768.0f / 1080},
                      ScalerCase{{1024, 768}, 0.5f, std::sqrt(1024.0f / 1920 * 768.0f / 1080)},
                      ScalerCase{{800, 800}, 1, 800.0f / 1080}, ScalerCase{{1080, 1920}, 0, 1080.0f / 1920},
                      ScalerCase{{1080, 1920}, 1, 1920.0f / 1080}));

TEST_F(UiTest, ConstantPixelSizeAndDegenerateInputs) {
  CanvasScaler s;
  s.uiScaleMode = CanvasScaler::ScaleMode::kConstantPixelSize;
  s.scaleFactor = 1.5f;
  EXPECT_EQ(s.ScaleFor({640, 480}), 1.5f);
  // A zero factor, screen side or reference gives no usable scale, so these fall back to 1.
  s.scaleFactor = 0;
  EXPECT_EQ(s.ScaleFor({640, 480}), 1.0f);
  s.uiScaleMode = CanvasScaler::ScaleMode::kScaleWithScreenSize;
  EXPECT_EQ(s.ScaleFor({0, 480}), 1.0f);
  s.referenceResolution = {0, 0};
  EXPECT_EQ(s.ScaleFor({640, 480}), 1.0f);
}

TEST_F(UiTest, ScalerChangeAtRunTimeReachesTheLayout) {
  GameObject& go = MakeCanvas();
  auto& scaler = go.AddComponent<CanvasScaler>();
  scaler.referenceResolution = {800, 600};
  auto& child = *Element(go, "Child", {0, 0}, {100, 100}).GetComponent<RectTransform>();
  ui().UpdateLayout();
  EXPECT_EQ(child.screenRect().width, 100);
  // The factor goes from 800 / 800 = 1 to 800 / 400 = 2, so 100 units become 200 pixels.
  scaler.referenceResolution = {400, 300};
  ui().UpdateLayout();
  EXPECT_EQ(child.screenRect().width, 200);
}

}  // namespace
}  // namespace klonkaro::ui::test
