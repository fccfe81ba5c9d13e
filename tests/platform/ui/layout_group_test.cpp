/*
 * Builds a column with a vertical layout group, runs a layout pass and compares the children's
 * rectangles with sums worked out by hand. Child adds rows whose layout element carries the wanted
 * heights, and the group uses them when UpdateLayout or a forced rebuild runs, so settings are
 * changed before the pass and rectangles read after it. The cases cover surplus space, shortage,
 * skipped children, screen changes and nested groups with a fitter.
 */
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace klonkaro::ui::test {
namespace {

// A 300 x 400 column centred on the 800 x 600 screen: its screen rectangle is (250, 100, 300, 400).
class LayoutTest : public UiTest {
 protected:
  // canvas is declared before column, so it is bound by the time column's initialiser makes an
  // element under it.
  LayoutTest() : canvas(MakeCanvas()), column(Element(canvas, "Column", {0, 0}, {300, 400})) {
    group = &column.AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 10, 10};
    group->spacing = 5;
  }
  RectTransform& Child(float preferredHeight, float minHeight = -1) {
    GameObject& go = Element(column, "Row" + std::to_string(column.childCount()));
    auto& e = go.AddComponent<LayoutElement>();
    e.preferredHeight = preferredHeight;
    e.minHeight = minHeight;
    return *go.GetComponent<RectTransform>();
  }
  GameObject& canvas;
  GameObject& column;
  VerticalLayoutGroup* group;
};

TEST_F(LayoutTest, ForceExpandSharesTheSurplusAndReverseFlipsTheOrder) {
  group->padding = {10, 10, 5, 5};
  RectTransform* rows[3] = {&Child(50), &Child(100), &Child(50)};
  ui().UpdateLayout();
  // 400 - (200 + 2 * 5 + 10) = 180 spare, 60 to each row; every row spans the inner width.
  EXPECT_RECT(rows[0]->screenRect(), Rect(260, 105, 280, 110));
  // Starts where the first row ends plus the spacing: 105 + 110 + 5 = 220. The last row ends at
  // 495, which leaves the bottom padding of 5.
  EXPECT_RECT(rows[1]->screenRect(), Rect(260, 220, 280, 160));
  EXPECT_RECT(rows[2]->screenRect(), Rect(260, 385, 280, 110));

  group->reverseArrangement = true;
  ui().UpdateLayout();
  // Heights stay with their rows and only the order of places flips, so the middle row does not
  // move.
  EXPECT_RECT(rows[2]->screenRect(), Rect(260, 105, 280, 110));
  EXPECT_RECT(rows[1]->screenRect(), Rect(260, 220, 280, 160));
  EXPECT_RECT(rows[0]->screenRect(), Rect(260, 385, 280, 110));
}

TEST_F(LayoutTest, WithoutExpandTheBlockSitsWhereTheAlignmentSays) {
  RectTransform* rows[3] = {&Child(50), &Child(100), &Child(50)};
  group->childForceExpandHeight = false;
  group->childForceExpandWidth = false;
  group->childControlWidth = false;  // rows keep their own 100 width, centred across
  group->childAlignment = TextAnchor::kMiddleCenter;
  ui().UpdateLayout();
  // 170 to spare around the 230 of the block with its padding and spacing: half of it above.
  EXPECT_RECT(rows[0]->screenRect(), Rect(350, 195, 100, 50));
  // Across, the inner width of 280 leaves (280 - 100) / 2 = 90 on either side of a row, so x = 260
  // + 90 = 350.
  EXPECT_RECT(rows[1]->screenRect(), Rect(350, 250, 100, 100));
  EXPECT_RECT(rows[2]->screenRect(), Rect(350, 355, 100, 50));
}

TEST_F(LayoutTest, BelowThePreferredTotalChildrenShrinkTowardTheirMinimum) {
  group->childForceExpandHeight = false;
  group->padding = {};
  group->spacing = 0;
  column.GetComponent<RectTransform>()->SetSizeDelta({300, 250});
  RectTransform* rows[2] = {&Child(200, 100), &Child(200, 100)};
  ui().UpdateLayout();
  // Totals: min 200, preferred 400; 250 is a quarter of the way up from the minimum.
  EXPECT_FLOAT_EQ(rows[0]->rect().height, 125);
  // A quarter of the way from 100 to 200 is 100 + 0.25 * 100 = 125.
  EXPECT_FLOAT_EQ(rows[1]->rect().height, 125);
}

TEST_F(LayoutTest, InactiveAndIgnoredChildrenTakeNoPlaceAndNewOnesAreLaidOutOnRebuild) {
  group->childForceExpandHeight = false;
  RectTransform& a = Child(50);
  RectTransform& hidden = Child(50);
  RectTransform& ignored = Child(50);
  ignored.GetComponent<LayoutElement>()->ignoreLayout = true;
  hidden.gameObject().SetActive(false);
  RectTransform& b = Child(50);
  ui().UpdateLayout();
  EXPECT_EQ(a.screenRect().y, 110);
  // One row and one spacing below a, 110 + 50 + 5: the hidden and ignored rows between them add
  // neither height nor spacing.
  EXPECT_EQ(b.screenRect().y, 165);

  RectTransform& c = Child(30);
  // Lays the column out at once, so the new row has its place without another UpdateLayout.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*column.GetComponent<RectTransform>());
  EXPECT_RECT(c.screenRect(), Rect(260, 220, 280, 30));
}

TEST_F(LayoutTest, AStretchedGroupLaysOutAgainWhenTheScreenChanges) {
  auto& r = *column.GetComponent<RectTransform>();
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({1, 1});
  // With the anchors at opposite corners, a zero size delta makes the column as large as the
  // canvas, so the row is as wide as the screen less 20 of padding.
  r.SetSizeDelta({0, 0});
  RectTransform& row = Child(50);
  ui().UpdateLayout();
  EXPECT_FLOAT_EQ(row.rect().width, 780);
  SetScreen(400, 300);
  ui().UpdateLayout();
  EXPECT_FLOAT_EQ(row.rect().width, 380);
  row.GetComponent<LayoutElement>()->preferredHeight = 70;  // a plain field write is seen too
  // Expansion would stretch the lone row past its preferred height and hide the new 70.
  group->childForceExpandHeight = false;
  ui().UpdateLayout();
  EXPECT_FLOAT_EQ(row.rect().height, 70);
}

TEST_F(LayoutTest, NestedRowsAndAFitterSizeTheColumnToItsContent) {
  auto& fitter = column.AddComponent<ContentSizeFitter>();
  fitter.verticalFit = ContentSizeFitter::FitMode::kPreferredSize;
  auto& columnRect = *column.GetComponent<RectTransform>();
  columnRect.SetPivot({0.5f, 1});  // its top edge stays at the screen's middle, y = 300
  for (int row = 0; row < 2; ++row) {
    GameObject& r = Element(column, "Row" + std::to_string(row));
    auto& h = r.AddComponent<HorizontalLayoutGroup>();
    h.spacing = 10;
    for (int i = 0; i < 3; ++i) {
      auto& tile = Element(r, "Tile").AddComponent<LayoutElement>();
      tile.preferredWidth = 40;
      tile.preferredHeight = 60;
    }
  }
  ui().UpdateLayout();
  // Two rows of 60 with 5 between, 10 padding on both ends.
  EXPECT_FLOAT_EQ(columnRect.rect().height, 145);
  // The last tile of the second row, so its position depends on the row above and on the two tiles
  // before it.
  Rect tile = column.child(1)->child(2)->GetComponent<RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(tile.height, 60);
  EXPECT_FLOAT_EQ(tile.y, 300 + 10 + 60 + 5);
  // Three expanded tiles share the row's 280: (280 - 20) / 3 each.
  EXPECT_NEAR(tile.width, 260.0f / 3, 1e-3);
  EXPECT_NEAR(tile.x, 260 + 2 * (260.0f / 3 + 10), 1e-3);
}

}  // namespace
}  // namespace klonkaro::ui::test
