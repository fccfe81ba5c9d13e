// A level-select menu of about 500 UI elements: a header, a footer and a scroll view holding a
// grid of 40 tiles (eight rows of five), each tile with a number, three stars, a badge with a
// count, a lock and a caption. Per frame: layout (UpdateLayout) plus one hit test, when nothing
// changed and when the screen size changes every frame (a phone turning, a window resizing);
// and the draw pass (emitting every canvas into the draw list). Run from the repository root
// (the labels' font is read from assets/fonts).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/world.h"
#include "platform/render/render_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/event_system.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/vertical_layout_group.h"

namespace {

using namespace klonkaro;
using namespace klonkaro::ui;

// Builds the menu once in its constructor and owns the world it lives in, so each benchmark starts
// from a fresh scene already laid out. The world is public because the benchmarks fetch its
// services and time those directly; no world tick runs here.
class Menu {
 public:
  Menu() {
    world.Service<RenderService>().SetScreenSize(1920, 1080);
    GameObject& canvas = Object(nullptr, "Canvas", {0, 0}, {1, 1}, {0, 0});
    canvas.AddComponent<Canvas>();
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    // Halfway between matching the width and matching the height, so a turn of the screen weighs
    // both sides.
    scaler.matchWidthOrHeight = 0.5f;

    GameObject& header = Object(&canvas, "Header", {0, 1}, {1, 1}, {0, 120}, {0.5f, 1});
    Paint(header, 0);
    auto& row = header.AddComponent<HorizontalLayoutGroup>();
    row.padding = {20, 20, 10, 10};
    row.spacing = 20;
    for (int i = 0; i < 4; ++i) {
      GameObject& item = Object(&header, "Item" + std::to_string(i), {0, 1}, {0, 1}, {100, 100});
      Paint(item, 16);
      item.AddComponent<Button>();
      Label(item, i == 0 ? "BACK" : "1 234");
      Paint(Object(&item, "Icon", {0, 0.5f}, {0, 0.5f}, {60, 60}), 30);
    }

    // Stretched over the canvas, so the size is a difference from the parent: at 1920 x 1080 the
    // view is 1840 x 780, and the 300 taken off the height covers the header's 120 and the
    // footer's 140.
    GameObject& view = Object(&canvas, "Levels", {0, 0}, {1, 1}, {-80, -300});
    Paint(view, 24);
    view.AddComponent<RectMask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = Object(&view, "Content", {0, 1}, {1, 1}, {0, 0}, {0.5f, 1});
    scroll.content = content.GetComponent<RectTransform>();
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.spacing = 24;
    column.padding = {24, 24, 24, 24};
    column.childForceExpandHeight = false;
    // The content's height comes from its rows: 8 x 220, plus 7 gaps of 24 and 48 of padding,
    // makes 1976. That is taller than the view, so there is something to scroll and to clip.
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::kPreferredSize;
    for (int r = 0; r < 8; ++r) {
      GameObject& line = Object(&content, "Row" + std::to_string(r), {0, 1}, {0, 1}, {100, 100});
      line.AddComponent<HorizontalLayoutGroup>().spacing = 24;
      line.AddComponent<LayoutElement>().preferredHeight = 220;
      // Levels count from 1 across the rows: row 2, column 2 gives 2 * 5 + 2 + 1 = 13.
      for (int c = 0; c < 5; ++c) Tile(line, r * 5 + c + 1);
    }

    GameObject& footer = Object(&canvas, "Footer", {0, 0}, {1, 0}, {0, 140}, {0.5f, 0});
    Paint(footer, 0);
    footer.AddComponent<HorizontalLayoutGroup>().spacing = 30;
    for (int i = 0; i < 5; ++i) {
      GameObject& tab = Object(&footer, "Tab" + std::to_string(i), {0, 0}, {0, 0}, {100, 100});
      Paint(tab, 20);
      tab.AddComponent<Button>();
      Label(tab, "TAB");
      Paint(Object(&tab, "Icon", {0.5f, 0.7f}, {0.5f, 0.7f}, {50, 50}), 25);
      Paint(Object(&tab, "Dot", {1, 1}, {1, 1}, {20, 20}), 10);
    }
    // Rectangles have to be settled before a benchmark reads a position from them; this also keeps
    // the first full layout out of the timed loops.
    world.Service<UiSystem>().UpdateLayout();
    // The path repeats the names given above, so it must follow a change to them or to the five
    // columns.
    tile = world.Find("Canvas/Levels/Content/Row2/Tile13");
  }

  // Counts by RectTransform, which Object gives to each thing it creates. The menu comes to 485:
  // the canvas, 13 in the header, 10 for the view, content and rows, 40 tiles of 11, and 21 in the
  // footer.
  int elements() const {
    int n = 0;
    for (GameObject* root : world.roots())
      n += static_cast<int>(root->GetComponentsInChildren<RectTransform>().size());
    return n;
  }

  World world;
  // Points into the world, which keeps the object; the hit test aims at its centre.
  GameObject* tile = nullptr;

 private:
  // A null parent makes a root object. Where the two anchors differ on an axis, the size on that
  // axis is added to the stretched span, so {0, 0} between {0, 0} and {1, 1} fills the parent.
  GameObject& Object(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject& go = world.CreateObject(name, parent ? &parent->transform() : nullptr);
    auto& r = go.AddComponent<RectTransform>();
    r.SetAnchorMin(anchorMin);
    r.SetAnchorMax(anchorMax);
    r.SetPivot(pivot);
    r.SetSizeDelta(size);
    return go;
  }
  static ui::Image& Paint(GameObject& go, float radius) {
    auto& image = go.AddComponent<ui::Image>();
    image.cornerRadius = radius;
    return image;
  }
  Text& Label(GameObject& parent, const std::string& text) {
    auto& t = Object(&parent, "Label", {0, 0}, {1, 1}, {0, 0}).AddComponent<Text>();
    t.text = text;
    t.fontSize = 28;
    t.alignment = TextAnchor::kMiddleCenter;
    // Text covers its whole parent, so it is left out of hit tests and the painted element beneath
    // can be found.
    t.raycastTarget = false;
    return t;
  }
  // The returned references let a tile adjust the defaults of Paint and Label, such as the 28 font
  // size. The local tile hides the member of the same name, which the constructor sets afterwards.
  void Tile(GameObject& row, int level) {
    GameObject& tile = Object(&row, "Tile" + std::to_string(level), {0, 1}, {0, 1}, {100, 100});
    Paint(tile, 24);
    tile.AddComponent<Button>();
    Paint(Object(&tile, "Shadow", {0, 0}, {1, 0}, {0, 12}, {0.5f, 1}), 6).raycastTarget = false;
    Label(tile, std::to_string(level)).fontSize = 64;
    GameObject& stars = Object(&tile, "Stars", {0.5f, 0}, {0.5f, 0}, {150, 40}, {0.5f, 0});
    stars.AddComponent<HorizontalLayoutGroup>().spacing = 6;
    for (int s = 0; s < 3; ++s) Paint(Object(&stars, "Star", {0, 1}, {0, 1}, {40, 40}), 20);
    GameObject& badge = Object(&tile, "Badge", {1, 1}, {1, 1}, {48, 48});
    Paint(badge, 24);
    Label(badge, std::to_string(level % 7)).fontSize = 24;
    Paint(Object(&tile, "Lock", {0, 1}, {0, 1}, {36, 36}), 8).raycastTarget = false;
    Label(tile, "STAGE").fontSize = 18;
  }
};

void Report(benchmark::State& state, const Menu& menu) {
  state.counters["elements"] = menu.elements();
}

void BM_LayoutAndHitTestUnchanged(benchmark::State& state) {
  Menu menu;
  auto& ui = menu.world.Service<UiSystem>();
  auto& events = menu.world.Service<EventSystem>();
  // Read once: nothing moves during the loop, so the point stays on the tile.
  const Vector2 at = menu.tile->GetComponent<RectTransform>()->screenRect().center();
  for (auto _ : state) {
    ui.UpdateLayout();
    benchmark::DoNotOptimize(events.Raycast(at));
  }
  Report(state, menu);
}
BENCHMARK(BM_LayoutAndHitTestUnchanged);

void BM_LayoutAndHitTestResized(benchmark::State& state) {
  Menu menu;
  auto& render = menu.world.Service<RenderService>();
  auto& ui = menu.world.Service<UiSystem>();
  auto& events = menu.world.Service<EventSystem>();
  bool wide = false;
  for (auto _ : state) {
    // The first round lays out 1920 x 1080, the size the constructor used; from the second on,
    // each round swaps the sides.
    wide = !wide;
    render.SetScreenSize(wide ? 1920 : 1080, wide ? 1080 : 1920);
    ui.UpdateLayout();
    // This point lies inside both screen shapes, at half the width of the narrow one.
    benchmark::DoNotOptimize(events.Raycast({540, 600}));
  }
  Report(state, menu);
}
BENCHMARK(BM_LayoutAndHitTestResized);

void BM_DrawUnchanged(benchmark::State& state) {
  Menu menu;
  auto& render = menu.world.Service<RenderService>();
  for (auto _ : state) {
    // Without this the quads of earlier rounds would pile up, and the batch count after the loop
    // would cover more than one frame.
    render.drawList().Clear();
    menu.world.Service<UiSystem>().Emit(render.drawList(), render.atlas());
  }
  Report(state, menu);
  state.counters["batches"] = static_cast<double>(render.drawList().Batches().size());
}
BENCHMARK(BM_DrawUnchanged);

}  // namespace

BENCHMARK_MAIN();
