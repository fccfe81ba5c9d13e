/*
 * Places elements by anchors, pivot, position and size, then checks the resulting pixel rectangles
 * and point tests. Positions are given in canvas units with y pointing up, while screen rectangles
 * are in pixels with y pointing down, so the expected values flip the vertical axis. After a
 * change of screen or safe area the tests call UpdateLayout before they read, but a transform
 * changed after the first pass shows its effect on the next read without one. Canvas scale, parent
 * transforms and the safe area are then combined with plain placement.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/canvas_scaler.h"
#include "platform/ui/safe_area.h"
#include "ui_fixture.h"

namespace klonkaro::ui::test {
namespace {

struct AnchorCase {
  // Becomes the suffix of the test's name, so GoogleTest needs it to be unique and alphanumeric.
  const char* name;
  // Where the two anchors are equal, sizeDelta is the size itself; where they differ, it is added
  // to the span between them.
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  // Screen rectangles (pixels, y down) on an 800 x 600 and a 1000 x 500 screen.
  Rect onSmall, onWide;
};

class AnchorTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, ScreenRectFollowsAnchorsAndPivotOnBothScreens) {
  const AnchorCase& c = GetParam();
  GameObject& canvas = MakeCanvas();
  GameObject& go = Element(canvas, "E");
  auto& r = *go.GetComponent<RectTransform>();
  r.SetAnchorMin(c.anchorMin);
  r.SetAnchorMax(c.anchorMax);
  r.SetPivot(c.pivot);
  r.SetAnchoredPosition(c.position);
  r.SetSizeDelta(c.sizeDelta);
  ui().UpdateLayout();
  EXPECT_RECT(r.screenRect(), c.onSmall);
  SetScreen(1000, 500);
  ui().UpdateLayout();
  EXPECT_RECT(r.screenRect(), c.onWide);
}

// Worked out on 800 x 600: BottomLeftCorner has y = 600 - 20 - 50 = 530, and StretchWithMargins is
// 800 - 20 = 780 wide. OffCentrePivot puts its pivot at (200, 300); a quarter of its 100 width
// lies to the left, so x = 175, and a quarter of its 40 height lies above, so y = 290.
INSTANTIATE_TEST_SUITE_P(Cases, AnchorTest,
                         ::testing::Values(AnchorCase{"BottomLeftCorner",
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {10, 20},
                                                      {100, 50},
                                                      {10, 530, 100, 50},
                                                      {10, 430, 100, 50}},
                                           AnchorCase{"TopRightPivotTopRight",
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-5, -5},
                                                      {40, 30},
                                                      {755, 5, 40, 30},
                                                      {955, 5, 40, 30}},
                                           AnchorCase{"CentredPivotMiddle",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {200, 100},
                                                      {300, 250, 200, 100},
                                                      {400, 200, 200, 100}},
                                           AnchorCase{"StretchWithMargins",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-20, -40},
                                                      {10, 20, 780, 560},
                                                      {10, 20, 980, 460}},
                                           AnchorCase{"TopStripPivotTop",
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, -10},
                                                      {0, 60},
                                                      {0, 10, 800, 60},
                                                      {0, 10, 1000, 60}},
                                           AnchorCase{"OffCentrePivot",
                                                      {0.25f, 0.5f},
                                                      {0.25f, 0.5f},
                                                      {0.25f, 0.75f},
                                                      {0, 0},
                                                      {100, 40},
                                                      {175, 290, 100, 40},
                                                      {225, 240, 100, 40}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ChildRectIsRelativeToItsParentAndScaledByTheCanvas) {
  GameObject& canvas = MakeCanvas();
  auto& scaler = canvas.AddComponent<CanvasScaler>();
  scaler.referenceResolution = {400, 300};  // the 800 x 600 screen doubles everything
  GameObject& parent = Element(canvas, "Parent", {0, 0}, {200, 100});
  GameObject& child = Element(parent, "Child");
  // Anchor and pivot are both the bottom-right corner, so the child's corner sits 10 units in and
  // 10 up from the parent's, which is 20 pixels each way: right edge 600 - 20 = 580, bottom 400 -
  // 20 = 380.
  Place(child, {1, 0}, {1, 0}, {-10, 10}, {50, 20});
  ui().UpdateLayout();
  // Parent: 400 x 200 pixels centred on (400, 300); child inside its bottom-right corner.
  EXPECT_RECT(parent.GetComponent<RectTransform>()->screenRect(), Rect(200, 200, 400, 200));
  EXPECT_RECT(child.GetComponent<RectTransform>()->screenRect(), Rect(480, 340, 100, 40));
}

TEST_F(UiTest, ScaleAndRotationApplyAboutThePivotAndReachChildren) {
  GameObject& canvas = MakeCanvas();
  GameObject& parent = Element(canvas, "Parent", {0, 0}, {100, 40});
  GameObject& child = Element(parent, "Child", {0, 0}, {10, 10});
  // Doubles the box about its pivot, here the centre: 100 x 40 around (400, 300) becomes 200 x 80
  // with its corner at (300, 260).
  parent.transform().SetLocalScale({2, 2, 1});
  ui().UpdateLayout();
  EXPECT_RECT(parent.GetComponent<RectTransform>()->screenRect(), Rect(300, 260, 200, 80));
  EXPECT_RECT(child.GetComponent<RectTransform>()->screenRect(), Rect(390, 290, 20, 20));

  parent.transform().SetLocalEulerAngles({0, 0, 90});
  auto& r = *parent.GetComponent<RectTransform>();
  Rect box = r.screenRect();  // a 200 x 80 box turned upright
  EXPECT_NEAR(box.width, 80, 1e-3);
  EXPECT_NEAR(box.height, 200, 1e-3);
  // The upright box spans x from 360 to 440 and y from 200 to 400, so this point is inside now,
  // though it was above the box before the turn.
  EXPECT_TRUE(r.ContainsScreenPoint({400, 210}));
  EXPECT_FALSE(r.ContainsScreenPoint({480, 300}));  // inside before the turn, outside after
}

TEST_F(UiTest, PlacementIsCachedUntilSomethingItDependsOnChanges) {
  GameObject& canvas = MakeCanvas();
  GameObject& parent = Element(canvas, "Parent");
  GameObject& child = Element(parent, "Child");
  auto& r = *child.GetComponent<RectTransform>();
  ui().UpdateLayout();
  // A second pass with nothing changed must leave the version alone. v is read again after a
  // change, so the next check shows that its own change was noticed.
  uint32_t v = r.placementVersion();
  ui().UpdateLayout();
  EXPECT_EQ(r.placementVersion(), v);

  parent.GetComponent<RectTransform>()->SetAnchoredPosition({5, 0});
  // The child itself was not touched: moving its parent is enough, and the new version shows
  // before another layout pass.
  EXPECT_NE(r.placementVersion(), v);
  v = r.placementVersion();
  SetScreen(640, 480);
  ui().UpdateLayout();
  EXPECT_NE(r.placementVersion(), v);
  v = r.placementVersion();
  child.transform().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_NE(r.placementVersion(), v);
  EXPECT_EQ(r.screenRect().width, 50);
}

TEST_F(UiTest, NegativeAndZeroSizesContainNothing) {
  GameObject& canvas = MakeCanvas();
  auto& negative = *Element(canvas, "Negative", {0, 0}, {-50, 20}).GetComponent<RectTransform>();
  auto& flat = *Element(canvas, "Flat", {0, 0}, {100, 0}).GetComponent<RectTransform>();
  // A zero scale along x squashes the rectangle to a line, so a screen point cannot be mapped
  // back, which ScreenToLocal reports as nullopt.
  negative.transform().SetLocalScale({0, 1, 1});  // and a degenerate scale on top
  ui().UpdateLayout();
  EXPECT_FALSE(negative.ContainsScreenPoint({400, 300}));
  EXPECT_FALSE(flat.ContainsScreenPoint({400, 300}));
  EXPECT_EQ(negative.ScreenToLocal({400, 300}), std::nullopt);
}

TEST_F(UiTest, SafeAreaFitsThePlatformsRectangleAndFollowsItsChanges) {
  GameObject& canvas = MakeCanvas();
  // The factor of 2 makes canvas units differ from pixels, so the checks below would fail if the
  // safe area, given in pixels, were taken as units.
  canvas.AddComponent<CanvasScaler>().referenceResolution = {400, 300};
  GameObject& safe = Element(canvas, "Safe");
  safe.AddComponent<SafeArea>();
  auto& r = *safe.GetComponent<RectTransform>();
  ui().UpdateLayout();
  // Until a safe area is set, the element fills the whole screen.
  EXPECT_RECT(r.screenRect(), Rect(0, 0, 800, 600));
  ui().SetSafeArea(Rect{40, 0, 700, 560});  // a notch on the left, a bar at the bottom
  ui().UpdateLayout();
  EXPECT_RECT(r.screenRect(), Rect(40, 0, 700, 560));
  ui().SetSafeArea(Rect{-100, -100, 2000, 2000});  // clamped to the screen
  ui().UpdateLayout();
  EXPECT_RECT(r.screenRect(), Rect(0, 0, 800, 600));
}

}  // namespace
}  // namespace klonkaro::ui::test
