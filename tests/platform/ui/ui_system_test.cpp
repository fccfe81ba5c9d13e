/*
 * Checks what the UI puts into the draw list, with no backend and no pixels. Each test arranges
 * objects on an 800 x 600 canvas, draws a frame and inspects the resulting batches: their order,
 * texture, clip, vertex positions and colours. Shapes and glyphs come from different textures,
 * which is how the tests tell a panel's geometry from a label's. Changing a component and drawing
 * again is enough to see the new state.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/png_codec.h"
#include "platform/text/font_library.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace klonkaro::ui::test {
namespace {

class DrawTest : public UiTest {
 protected:
  // The base is constructed first, so the world and its screen size exist when the canvas is made.
  DrawTest() : canvas(MakeCanvas()) {}

  // Returns a reference into the draw list that the next frame draws into. Screen copies its
  // batches, so its result can be kept across frames.
  const std::vector<DrawBatch>& Frame() {
    render().Draw(0);
    return render().drawList().Batches();
  }
  std::vector<DrawBatch> Screen() {
    std::vector<DrawBatch> out;
    for (const DrawBatch& b : Frame())
      if (b.layer == RenderService::kScreenLayer) out.push_back(b);
    return out;
  }
  // The box around all vertices that the triangles of one texture use. Vertices no index refers to
  // do not count.
  static Rect Bounds(const std::vector<DrawBatch>& batches, TextureId texture) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const DrawBatch& b : batches) {
      if (b.texture != texture) continue;
      for (uint32_t i : b.indices) {
        Vector2 p = b.vertices[i].position;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      }
    }
    // With no match the limits stay inverted, x1 at -1e9 and x0 at 1e9, and the result is an empty
    // rectangle.
    return x1 < x0 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
  }
  TextureId shapes() { return render().atlas().texture(); }
  TextureId glyphs() { return world.Service<FontLibrary>().Get(FontLibrary::kUiFont)->atlas().texture(0); }
  Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 size) {
    auto& t = Element(parent, name, {}, size).AddComponent<Text>();
    t.text = text;
    t.fontSize = 20;
    return t;
  }

  GameObject& canvas;
};

TEST_F(DrawTest, GroupAlphaMultipliesDownTheHierarchyUnlessAGroupIgnoresItsParents) {
  GameObject& outer = Element(canvas, "Outer");
  outer.AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& inner = Element(outer, "Inner");
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  Panel(inner, "Quarter", {-100, 0}, {40, 40});
  GameObject& fresh = Element(outer, "Fresh");
  auto& g = fresh.AddComponent<CanvasGroup>();
  g.alpha = 0.5f;
  g.ignoreParentGroups = true;
  Panel(fresh, "Half", {100, 0}, {40, 40});

  std::vector<uint8_t> left, right;
  // The two panels span 280 to 320 and 480 to 520, so x = 400 separates their vertices.
  for (const DrawBatch& b : Screen())
    for (const DrawVertex& v : b.vertices) (v.position.x < 400 ? left : right).push_back(v.color.a);
  ASSERT_FALSE(left.empty());
  ASSERT_FALSE(right.empty());
  for (uint8_t a : left) EXPECT_EQ(a, 64);  // 0.25
  // 0.5 * 255 rounds to 128: the outer group's half is not multiplied in.
  for (uint8_t a : right) EXPECT_EQ(a, 128);
}

TEST_F(DrawTest, ZeroAndNegativeRectanglesDrawNothing) {
  Panel(canvas, "Zero", {}, {0, 50});
  // The corner radius takes the negative size through the rounded shape as well. All four objects
  // share one frame, so a single batch from any of them fails the test.
  Panel(canvas, "Negative", {}, {-40, 50}).GetComponent<Image>()->cornerRadius = 8;
  Label(canvas, "NegativeLabel", "HELLO", {-100, -10});
  auto& filled = *Panel(canvas, "Empty", {}, {100, 20}).GetComponent<Image>();
  filled.type = Image::Type::kFilled;
  filled.fillAmount = 0;
  EXPECT_TRUE(Screen().empty());
}

TEST_F(DrawTest, MasksClipTheirChildrenAndTextNeverLeavesThem) {
  GameObject& viewport = Panel(canvas, "Viewport", {}, {100, 100});
  viewport.AddComponent<RectMask>();
  Panel(viewport, "Wide", {}, {300, 20});
  auto& label = Label(viewport, "Long", "A LABEL MUCH LONGER THAN ITS BOX", {50, 20});
  // Overflowing both ways lets the text run past its own 50 x 20 box, leaving the mask as its
  // limit.
  label.horizontalOverflow = HorizontalOverflow::kOverflow;
  label.verticalOverflow = VerticalOverflow::kOverflow;

  const Rect clip{350, 250, 100, 100};
  bool clippedShape = false, clippedText = false, unclippedPane = false;
  for (const DrawBatch& b : Screen()) {
    // A mask clips its children but not the graphic on its own object, so that batch carries no
    // clip.
    if (!b.clip) {
      unclippedPane = true;  // the viewport's own graphic
      continue;
    }
    EXPECT_RECT(*b.clip, clip);
    clippedShape = clippedShape || b.texture == shapes();
    clippedText = clippedText || b.texture == glyphs();
  }
  EXPECT_TRUE(unclippedPane);
  EXPECT_TRUE(clippedShape);
  EXPECT_TRUE(clippedText);
}

TEST_F(DrawTest, LongTextWrapsTruncatesOrOverflowsAsTheLabelSays) {
  // A 100 x 50 box at (350, 275), on a canvas scaled by 2 so the layout runs at 40 px type.
  canvas.AddComponent<CanvasScaler>().referenceResolution = {400, 300};
  Text& label = Label(canvas, "Label", "ONE TWO THREE FOUR FIVE SIX", {50, 25});
  const Rect box{350, 275, 100, 50};
  // The first pass uses the label's defaults, which wrap to the width and drop lines that do not
  // fit the height.
  Rect ink = Bounds(Screen(), glyphs());
  EXPECT_GE(ink.x, box.x - 1);
  EXPECT_LE(ink.xMax(), box.xMax() + 1);
  EXPECT_GE(ink.y, box.y - 1);
  EXPECT_LE(ink.yMax(), box.yMax() + 1);
  EXPECT_GT(ink.height, 20);  // 40 px type: one line kept of the wrapped six

  label.verticalOverflow = VerticalOverflow::kOverflow;
  ink = Bounds(Screen(), glyphs());
  EXPECT_LE(ink.xMax(), box.xMax() + 1);
  EXPECT_GT(ink.height, 100);  // every wrapped line, past the bottom

  label.horizontalOverflow = HorizontalOverflow::kOverflow;
  label.verticalOverflow = VerticalOverflow::kTruncate;
  ink = Bounds(Screen(), glyphs());
  EXPECT_GT(ink.width, 300);  // one line, past the sides
  // Truncation is back on, yet the line stays: without wrapping there is one line, and it fits the
  // 50 pixels.
  EXPECT_LT(ink.height, 50);
}

TEST_F(DrawTest, TextFollowsItsRowsScaleOnBothAxes) {
  GameObject& row = Panel(canvas, "Row", {}, {200, 40});
  Label(row, "Title", "LEVEL PLAYED", {200, 40}).alignment = TextAnchor::kMiddleCenter;
  const Rect full = Bounds(Screen(), glyphs());
  // Without any ink the comparisons below would hold trivially, 0 against 0.
  ASSERT_GT(full.height, 0);
  row.transform().SetLocalScale({1, 0, 1});  // a collapsed row, waiting for its reveal
  // Holds whether the text emits nothing or flat triangles; Bounds gives height 0 for both.
  EXPECT_EQ(Bounds(Screen(), glyphs()).height, 0);
  row.transform().SetLocalScale({1, 0.5f, 1});
  const Rect half = Bounds(Screen(), glyphs());
  EXPECT_NEAR(half.height, full.height / 2, 2);
  EXPECT_NEAR(half.center().x, full.center().x, 2);
  // The row scales about its centre, where the text is centred too, so the ink shrinks in place.
  EXPECT_NEAR(half.center().y, full.center().y, 2);
}

TEST_F(DrawTest, ContentOutsideAMaskIsNotEmittedAtAll) {
  GameObject& viewport = Element(canvas, "Viewport", {}, {100, 100});
  viewport.AddComponent<RectMask>();
  // 500 units up puts its centre at y = -200, far from the mask's 250 to 350. The viewport has no
  // Image, so nothing else could produce a batch.
  Panel(viewport, "FarAway", {0, 500}, {50, 50});
  EXPECT_TRUE(Screen().empty());
}

TEST_F(DrawTest, LaterSiblingsDrawOnTopAndSeparateTilesShareDrawCalls) {
  Panel(canvas, "Back", {}, {200, 200});
  Label(canvas, "Middle", "MID", {100, 40});
  Panel(canvas, "Front", {}, {60, 60}, Color(1, 0, 0));
  auto batches = Screen();
  // All three overlap at the centre. Merging the two panels would put one of them on the wrong
  // side of the text, so the shared texture still needs two batches.
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].texture, shapes());
  EXPECT_EQ(batches[1].texture, glyphs());
  EXPECT_EQ(batches[2].texture, shapes());
  EXPECT_EQ(batches[2].vertices[0].color, (Rgba8{255, 0, 0, 255}));

  // A grid of tiles, each with a badge and a label: one draw call per texture, not per tile.
  GameObject& grid = Element(canvas, "Grid", {}, {800, 600});
  grid.transform().SetAsFirstSibling();
  for (int i = 0; i < 12; ++i) {
    // Tiles are 50 wide every 60. A badge reaches 28 from its tile's centre and the next tile
    // starts at 35, so neighbours never overlap. The row lies at y 525 to 575, below the centred
    // panels, which end at 400. Batched strictly in order, the tiles alone would alternate
    // textures 24 times.
    GameObject& tile = Panel(grid, "Tile", {-330.0f + 60 * i, -250}, {50, 50});
    Panel(tile, "Badge", {20, 20}, {16, 16}, Color(1, 1, 0));
    Label(tile, "Label", "7", {40, 30});
  }
  // The tiles overlap none of the three above, so they join the same three runs.
  EXPECT_EQ(Screen().size(), 3u);
}

TEST_F(DrawTest, FilledImagesShowOnlyTheirShare) {
  auto& bar = *Panel(canvas, "Bar", {}, {200, 20}).GetComponent<Image>();
  bar.type = Image::Type::kFilled;
  bar.fillAmount = 0.5f;
  Rect r = Bounds(Screen(), shapes());
  EXPECT_NEAR(r.x, 300, 1.01);
  // The cut at half of 300..500 is a hard edge and tested tightly; the outer end gets a pixel of
  // slack.
  EXPECT_NEAR(r.xMax(), 400, 0.01);
  bar.fillOrigin = 1;
  r = Bounds(Screen(), shapes());
  EXPECT_NEAR(r.x, 400, 0.01);
  EXPECT_NEAR(r.xMax(), 500, 1.01);

  auto& dial = bar;
  // The same image goes on as a disc, 350 to 450 across and 250 to 350 down, and is still of the
  // filled type.
  dial.GetComponent<RectTransform>()->SetSizeDelta({100, 100});
  dial.cornerRadius = 50;
  dial.fillMethod = Image::FillMethod::kRadial360;
  dial.fillOrigin = 2;  // from the top, clockwise: a quarter is the top-right quadrant
  dial.fillAmount = 0.25f;
  r = Bounds(Screen(), shapes());
  EXPECT_NEAR(r.x, 400, 0.01);
  EXPECT_NEAR(r.yMax(), 300, 0.01);
  EXPECT_NEAR(r.xMax(), 450, 2);  // the soft edge reaches a little past the disc
  EXPECT_NEAR(r.y, 250, 2);
}

TEST_F(DrawTest, OutlinesRunAlongTheInsideOfTheEdge) {
  auto& pane = *Panel(canvas, "Pane", {}, {200, 100}, Color(0, 0, 1)).GetComponent<Image>();
  pane.cornerRadius = 20;
  pane.outlineWidth = 4;
  pane.outlineColor = Color(1, 0, 0);
  float x0 = 1e9f, x1 = -1e9f;
  int outline = 0;
  for (const DrawBatch& b : Screen())
    for (const DrawVertex& v : b.vertices)
      if (v.color.r == 255) {
        // The pane is blue, so full red marks outline vertices. A square frame needs just 8, four
        // outside and four inside; the rounded corners take more.
        ++outline;
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      }
  EXPECT_GT(outline, 8);
  // A band centred on the edge would start at 298 and miss the 1.5 of slack.
  EXPECT_NEAR(x0, 300, 1.5);  // the band spans 300..304, softened by a pixel outside
  EXPECT_NEAR(x1, 500, 1.5);
}

TEST_F(DrawTest, SpritesComeFromTheResourcesAndMissingOnesDrawTheShape) {
  const std::string assets = ::testing::TempDir() + "ui_sprites";
  std::filesystem::create_directories(assets + "/resources");
  klonkaro::Image icon(4, 4);
  std::fill(icon.pixels.begin(), icon.pixels.end(), uint8_t{255});
  ASSERT_TRUE(PngCodec::Save(assets + "/resources/icon.png", icon));
  // Sprite names are looked up under this folder's resources, so "icon" finds the file just saved.
  world.Service<Content>().SetAssetsFolder(assets);
  Panel(canvas, "Icon", {-100, 0}, {32, 32}).GetComponent<Image>()->sprite = "icon";
  Panel(canvas, "Missing", {100, 0}, {32, 32}).GetComponent<Image>()->sprite = "nothing";
  // Capture starts right before the frame, so the lines counted below come from drawing.
  LogCapture log;
  auto batches = Screen();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].texture, render().SpriteTexture("icon"));
  EXPECT_EQ(batches[1].texture, shapes());
  EXPECT_RECT(Bounds(batches, render().SpriteTexture("icon")), Rect(284, 284, 32, 32));
  EXPECT_EQ(log.lines().size(), 1u);  // the missing one, once
}

TEST_F(DrawTest, CanvasesDrawInSortingOrderWhateverTheOrderTheyWereMade) {
  GameObject& top = MakeCanvas("Top", 5);
  Panel(top, "Red", {}, {50, 50}, Color(1, 0, 0));
  Panel(canvas, "Green", {}, {50, 50}, Color(0, 1, 0));
  MakeCanvas("Bottom", -1);
  auto batches = Screen();
  // Both panels use the shape texture, yet each canvas keeps its own batch. The empty Bottom
  // canvas adds none.
  ASSERT_EQ(batches.size(), 2u);
  // Green's canvas has order 0 and draws before Red's 5, although its panel was added later.
  EXPECT_EQ(batches[0].vertices[0].color.g, 255);
  EXPECT_EQ(batches[1].vertices[0].color.r, 255);
}

}  // namespace
}  // namespace klonkaro::ui::test
