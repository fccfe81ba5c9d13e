#pragma once
// What a Graphic needs while a canvas is emitted: the draw list, the shape painter and the
// sorting order for its geometry.
//
// The draw list batches by (order, texture, clip), so each piece of geometry is given the lowest
// order that still draws it above everything emitted before it that it overlaps and that has a
// different texture or clip; pieces that do not overlap share orders, and a menu of many
// panes, labels and badges becomes a handful of draw calls. Canvases get disjoint ranges of orders.

#include <optional>
#include <vector>

#include "platform/core/rect.h"
#include "platform/render/draw_list.h"
#include "platform/render/shape_atlas.h"
#include "platform/render/shape_painter.h"

namespace klonkaro::ui {

class UiDrawContext {
 public:
  static constexpr int kOrdersPerCanvas = 1024;

  UiDrawContext(DrawList& list, const ShapeAtlas& shapes)
      : list_(list), painter_(list, shapes), scratchPainter_(scratch_, shapes) {}

  void BeginCanvas(int index);
  // The order for geometry of `texture` over `bounds` (pixels) under the current clip.
  int OrderFor(TextureId texture, const Rect& bounds);
  // False when `bounds` lies wholly outside the current clip (nothing to emit).
  bool Visible(const Rect& bounds) const;

  DrawList& list() const { return list_; }
  ShapePainter& painter() { return painter_; }
  const ShapeAtlas& shapes() const { return painter_.atlas(); }
  // A painter over an emptied side list, for geometry that is cut before it goes to list().
  ShapePainter& ScratchPainter();

 private:
  struct Placed {
    Rect bounds;
    TextureId texture;
    std::optional<Rect> clip;
    int depth;
  };

  DrawList& list_;
  ShapePainter painter_;
  DrawList scratch_;
  ShapePainter scratchPainter_;
  int base_ = 0;
  std::vector<Placed> placed_;
};

}  // namespace klonkaro::ui
