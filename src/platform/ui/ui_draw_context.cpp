/*
 * Picks each piece's sorting order by comparing it with the pieces already placed on the same
 * canvas.
 */
#include "platform/ui/ui_draw_context.h"

#include <algorithm>

namespace klonkaro::ui {

namespace {
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
}  // namespace

void UiDrawContext::BeginCanvas(int index) {
  base_ = index * kOrdersPerCanvas;
  placed_.clear();
}

ShapePainter& UiDrawContext::ScratchPainter() {
  scratch_.Clear();
  return scratchPainter_;
}

bool UiDrawContext::Visible(const Rect& bounds) const {
  const auto& clip = list_.clip();
  return !bounds.empty() && (!clip || Overlap(*clip, bounds));
}

// With base 0, a pane gets 0, a label of another texture over it gets 1, and a second such label
// under the same clip, overlapping both, stays at 1.
int UiDrawContext::OrderFor(TextureId texture, const Rect& bounds) {
  const auto& clip = list_.clip();
  int depth = 0;
  for (const Placed& p : placed_) {
    if (!Overlap(p.bounds, bounds)) continue;
    bool sameRun = p.texture == texture && p.clip == clip;
    depth = std::max(depth, p.depth + (sameRun ? 0 : 1));
  }
  // Deeper stacks share the canvas's top order rather than spill into the next canvas's range.
  depth = std::min(depth, kOrdersPerCanvas - 1);
  placed_.push_back({bounds, texture, clip, depth});
  return base_ + depth;
}

}  // namespace klonkaro::ui
