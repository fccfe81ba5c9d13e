/*
 * Checks that a LayerPainter recolours, hides and shows the parts of a figure that belong to its
 * current layer. Each part carries a ColorPainter naming its layer next to the renderers, and the
 * painter on the figure's root finds the parts below it. The tests set layer, and for painting
 * also color, before calling Apply(), HideLayer() or ShowLayer(), then read the renderers directly
 * without running a frame.
 */
#include "presentation/layer_painter.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/color_painter.h"

namespace klonkaro {
namespace {

class LayerPainterTest : public ::testing::Test {
 protected:
  // A part of the figure: a sprite, and a line when asked, on one object of the given layer.
  GameObject& Part(const char* name, ColorLayer layer, Transform* parent, bool withLine = false) {
    GameObject& go = world.CreateObject(name, parent);
    go.AddComponent<SpriteRenderer>();
    if (withLine) go.AddComponent<LineRenderer>();
    go.AddComponent<ColorPainter>().layer = layer;
    return go;
  }
  Color SpriteColor(GameObject& go) { return go.GetComponent<SpriteRenderer>()->color; }

  World world;
  // Members are built in the order of declaration, which matters here: world comes first, and head
  // precedes hair because hair hangs below head's transform.
  GameObject& figure = world.CreateObject("Figure");
  LayerPainter& painter = figure.AddComponent<LayerPainter>();
  GameObject& head = Part("Head", ColorLayer::MainSkin, &figure.transform());
  GameObject& hair = Part("Hair", ColorLayer::Hair, &head.transform(), true);
  GameObject& hiddenHair = Part("HiddenHair", ColorLayer::Hair, &figure.transform());
  GameObject& outline = Part("Outline", ColorLayer::Outline, &figure.transform(), true);
  const Color brown{0.4f, 0.25f, 0.1f, 1};
};

TEST_F(LayerPainterTest, HairRecoloursOnlyHairPartsInactiveOnesIncluded) {
  hiddenHair.SetActive(false);
  painter.layer = ColorLayer::Hair;
  painter.color = brown;
  painter.Apply();
  // hair sits under head, a part of another layer, so the search has to go on below parts it
  // leaves unpainted.
  EXPECT_EQ(SpriteColor(hair), brown);
  EXPECT_EQ(hair.GetComponent<LineRenderer>()->startColor, brown);
  EXPECT_EQ(hair.GetComponent<LineRenderer>()->endColor, brown);
  EXPECT_EQ(SpriteColor(hiddenHair), brown) << "shown later in the figure's colour";
  EXPECT_EQ(SpriteColor(head), Color::white());
  EXPECT_EQ(SpriteColor(outline), Color::white());
  EXPECT_EQ(outline.GetComponent<LineRenderer>()->startColor, Color::white());
}

TEST_F(LayerPainterTest, HidingALayerStopsDrawingItsPartsButKeepsTheirComponents) {
  painter.layer = ColorLayer::Outline;
  painter.HideLayer();
  EXPECT_FALSE(outline.GetComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(outline.GetComponent<LineRenderer>()->enabled());
  // Only the renderers are switched off; the ColorPainter that names the layer stays enabled, and
  // ShowLayer() then brings the same parts back.
  EXPECT_TRUE(outline.GetComponent<ColorPainter>()->enabled());
  EXPECT_TRUE(hair.GetComponent<SpriteRenderer>()->enabled());
  painter.ShowLayer();
  EXPECT_TRUE(outline.GetComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(outline.GetComponent<LineRenderer>()->enabled());
}

}  // namespace
}  // namespace klonkaro
