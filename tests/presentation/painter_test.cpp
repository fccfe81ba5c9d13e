/*
 * Checks that a Painter colours the sprites and lines below its object and shifts their sorting
 * order, leaving alone inactive ones and those marked with IgnorePainter. PaintColor() takes the
 * colour and the shift as arguments, Paint() uses the painter's own color, and Fade() blends
 * toward the camera's background. The calls act at once, so no test runs a frame.
 */
#include "presentation/painter.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/ignore_painter.h"

namespace klonkaro {
namespace {

class PainterTest : public ::testing::Test {
 protected:
  World world;
  GameObject& figure = world.CreateObject("Figure");
  Painter& painter = figure.AddComponent<Painter>();
  SpriteRenderer& body = world.CreateObject("Body", &figure.transform()).AddComponent<SpriteRenderer>();
  LineRenderer& leg = world.CreateObject("Leg", &body.transform()).AddComponent<LineRenderer>();
  SpriteRenderer& eye = world.CreateObject("Eye", &body.transform()).AddComponent<SpriteRenderer>();
  SpriteRenderer& hidden = world.CreateObject("Hidden", &figure.transform()).AddComponent<SpriteRenderer>();
  const Color red{1, 0, 0, 1};
  const Color eyeColor{0.1f, 0.2f, 0.3f, 1};

  void SetUp() override {
    eye.gameObject().AddComponent<IgnorePainter>();
    eye.color = eyeColor;
    eye.sortingOrder = 7;
    body.sortingOrder = 2;
    leg.sortingOrder = 1;
    hidden.gameObject().SetActive(false);
  }
};

TEST_F(PainterTest, PaintsActiveSpritesAndLinesButNotMarkedOrInactiveOnes) {
  painter.PaintColor(red, 3);
  EXPECT_EQ(body.color, red);
  // The second argument is added to the order a renderer already has: 2 + 3 = 5 here, 1 + 3 = 4
  // for the leg.
  EXPECT_EQ(body.sortingOrder, 5);
  EXPECT_EQ(leg.startColor, red);
  EXPECT_EQ(leg.endColor, red);
  EXPECT_EQ(leg.sortingOrder, 4);
  EXPECT_EQ(eye.color, eyeColor);
  EXPECT_EQ(eye.sortingOrder, 7);
  EXPECT_EQ(hidden.color, Color::white());
  EXPECT_EQ(painter.color, Color::white()) << "painting keeps the figure's colour";
  painter.color = red;
  body.color = Color::white();
  painter.Paint();
  EXPECT_EQ(body.color, red);
  // Still 5: Paint() adds nothing to the order that the earlier call left.
  EXPECT_EQ(body.sortingOrder, 5);
}

TEST_F(PainterTest, FadeMovesAFifthTowardTheBackgroundAndDrawsBehind) {
  world.CreateObject("Camera").AddComponent<Camera>().backgroundColor = Color::black();
  painter.Fade();
  // White goes a fifth of the way to black: 1 + (0 - 1) * 0.2 = 0.8. The order drops by 10, from 2
  // to -8.
  EXPECT_NEAR(body.color.r, 0.8f, 1e-6f);
  EXPECT_NEAR(body.color.g, 0.8f, 1e-6f);
  EXPECT_NEAR(body.color.b, 0.8f, 1e-6f);
  EXPECT_NEAR(body.color.a, 1.0f, 1e-6f);
  EXPECT_EQ(body.sortingOrder, -8);
  EXPECT_EQ(eye.sortingOrder, 7);
}

}  // namespace
}  // namespace klonkaro
