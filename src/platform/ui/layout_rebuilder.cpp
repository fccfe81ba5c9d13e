/*
 * Measures objects for layout, lists the children that take part, and forces a whole subtree to
 * lay out at once. SizesOf asks a nested group for its total, so measuring can descend through
 * several levels, while RebuildTree works downwards, applying sizes.
 */
#include "platform/ui/layout_rebuilder.h"

#include <algorithm>

#include "platform/engine/transform.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace klonkaro::ui {

namespace {
void Rebuild(RectTransform& rect, int phase) {
  for (auto& c : rect.gameObject().components())
    if (auto* lc = dynamic_cast<LayoutController*>(c.get());
        lc && lc->isActiveAndEnabled() && lc->phase() == phase)
      lc->RefreshLayout(true);
}
void RebuildTree(RectTransform& rect) {
  // Phase 0 settles this object's own size before phase 1 arranges children inside it; children
  // follow because their layout depends on the size given here. An inactive child is skipped with
  // everything below it.
  Rebuild(rect, 0);
  Rebuild(rect, 1);
  for (Transform* child : rect.transform().children())
    if (RectTransform* r = RectTransform::Of(child->gameObject());
        r && child->gameObject().activeInHierarchy())
      RebuildTree(*r);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  RebuildTree(rect);
}

LayoutSizes LayoutRebuilder::SizesOf(const RectTransform& rect, int axis) {
  LayoutSizes s;
  const UiParts& parts = rect.parts();
  // A disabled part counts as absent.
  auto on = [](const Component* c) { return c && c->isActiveAndEnabled(); };
  const LayoutElement* element = on(parts.layoutElement) ? parts.layoutElement : nullptr;
  const HorizontalOrVerticalLayoutGroup* group = on(parts.layoutGroup) ? parts.layoutGroup : nullptr;
  const Text* text = on(parts.text) ? parts.text : nullptr;
  if (group) {
    s = group->TotalSizes(axis);
  } else if (text) {
    // Wrapped text needs a width to know its height, so the width must be settled before axis 1 is
    // measured.
    Vector2 p = axis == 0 ? text->PreferredSize() : text->PreferredSize(rect.rect().width);
    s.preferred = axis == 0 ? p.x : p.y;
  }
  if (element) {
    float mins[2] = {element->minWidth, element->minHeight};
    float prefs[2] = {element->preferredWidth, element->preferredHeight};
    float flexes[2] = {element->flexibleWidth, element->flexibleHeight};
    if (mins[axis] >= 0) s.min = mins[axis];
    if (prefs[axis] >= 0) s.preferred = prefs[axis];
    if (flexes[axis] >= 0) s.flexible = flexes[axis];
  }
  // A text 50 wide with minWidth 80 and no preferred override ends up preferring 80.
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

void LayoutRebuilder::LayoutChildren(const RectTransform& parent, std::vector<RectTransform*>& out) {
  out.clear();
  for (Transform* child : parent.transform().children()) {
    if (!child->gameObject().activeInHierarchy()) continue;
    RectTransform* r = RectTransform::Of(child->gameObject());
    if (!r) continue;
    const LayoutElement* e = r->parts().layoutElement;
    // A disabled LayoutElement does not take its object out of the layout.
    if (e && e->isActiveAndEnabled() && e->ignoreLayout) continue;
    out.push_back(r);
  }
}

}  // namespace klonkaro::ui
