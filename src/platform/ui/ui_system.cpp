/*
 * Draws the root canvases each time the render service raises its screen pass. Emit brings the
 * layout up to date, then walks each canvas's objects through EmitObject, which hands group alpha
 * down as an argument and keeps the mask clip in the draw list. The canvas and controller lists
 * hold plain pointers, so an entry has to be removed before its object is destroyed.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/mathf.h"
#include "platform/engine/world.h"
#include "platform/render/render_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_controller.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_draw_context.h"

namespace klonkaro::ui {

UiSystem::UiSystem(World& world) : render_(world.Service<RenderService>()) {
  drawing_ = render_.onDrawScreen().Subscribe([this](RenderService& r) { Emit(r.drawList(), r.atlas()); });
}

Vector2 UiSystem::screenSize() const {
  return {static_cast<float>(render_.screenWidth()), static_cast<float>(render_.screenHeight())};
}

Rect UiSystem::safeArea() const {
  Vector2 s = screenSize();
  Rect whole{0, 0, s.x, s.y};
  return safeArea_ ? Rect::Intersect(*safeArea_, whole) : whole;
}

void UiSystem::AddCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase(canvases_, &canvas);
}

void UiSystem::AddLayoutController(LayoutController& controller) {
  if (std::find(controllers_.begin(), controllers_.end(), &controller) == controllers_.end())
    controllers_.push_back(&controller);
}

void UiSystem::RemoveLayoutController(LayoutController& controller) {
  std::erase(controllers_, &controller);
}

// Returns a buffer that the next call refills, so the reference should not be kept.
const std::vector<Canvas*>& UiSystem::canvases() {
  sorted_.clear();
  for (Canvas* c : canvases_)
    if (c->isRootCanvas()) sorted_.push_back(c);
  // Canvases with equal sortingOrder stay in the order they were added.
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return sorted_;
}

void UiSystem::UpdateLayout() {
  const Vector2 screen = screenSize();
  for (Canvas* c : canvases_) c->Refresh(screen);
  // Parents before children, and on one object the fitter (its own size) before the group.
  order_.clear();
  for (LayoutController* lc : controllers_) {
    int depth = 0;
    for (Transform* t = lc->transform().parent(); t; t = t->parent()) ++depth;
    // Doubling the depth leaves room for the phase: at depth 3, phases 0 and 1 give keys 6 and 7,
    // and children at depth 4 start at 8.
    order_.emplace_back(depth * 2 + lc->phase(), lc);
  }
  std::stable_sort(order_.begin(), order_.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < order_.size(); ++i) order_[i].second->RefreshLayout(false);
}

void UiSystem::Emit(DrawList& list, const ShapeAtlas& shapes) {
  UpdateLayout();
  const int layer = list.layer();
  const std::optional<Rect> clip = list.clip();
  list.SetLayer(RenderService::kScreenLayer);
  UiDrawContext ctx(list, shapes);
  int index = 0;
  for (Canvas* c : canvases()) {
    ctx.BeginCanvas(index++);
    // Each canvas starts unclipped; the caller's clip and layer are put back after the last one.
    list.SetClip(std::nullopt);
    EmitObject(c->gameObject(), ctx, 1.0f);
  }
  list.SetLayer(layer);
  list.SetClip(clip);
}

void UiSystem::EmitObject(GameObject& go, UiDrawContext& ctx, float alpha) {
  const RectTransform* rect = RectTransform::Of(go);
  // An object without a RectTransform ends the walk here, so its children are not drawn either.
  if (!rect) return;
  const UiParts& parts = rect->parts();
  if (parts.group && parts.group->isActiveAndEnabled()) {
    float a = mathf::Clamp01(parts.group->alpha);
    // Under an inherited 0.5, a group at 0.5 gives 0.25, or 0.5 if it ignores its parents.
    alpha = parts.group->ignoreParentGroups ? a : alpha * a;
  }
  // Zero alpha skips only this graphic: a group further down may ignore its parents and show
  // again. The graphic goes out before the mask below is set, so a mask does not cut its own
  // object's graphic.
  if (alpha > 0 && parts.graphic && parts.graphic->isActiveAndEnabled())
    parts.graphic->Emit(ctx, *rect, alpha);
  DrawList& list = ctx.list();
  const std::optional<Rect> outer = list.clip();
  if (parts.mask && parts.mask->isActiveAndEnabled()) {
    Rect r = rect->screenRect();
    Rect inner = outer ? Rect::Intersect(*outer, r) : r;
    // Nothing below could show, and the clip has not been changed yet, so there is none to
    // restore.
    if (inner.empty()) return;
    list.SetClip(inner);
  }
  for (Transform* child : go.transform().children())
    if (child->gameObject().activeInHierarchy()) EmitObject(child->gameObject(), ctx, alpha);
  // Siblings drawn next must not inherit this object's mask.
  list.SetClip(outer);
}

}  // namespace klonkaro::ui
