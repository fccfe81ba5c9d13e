/*
 * Saves the rectangle's scene values as the landscape place in Awake, then compares the screen's
 * height and width on each update and writes one of the two places only when the choice changes.
 */
#include "ui/portrait_layout.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/render/render_service.h"
#include "platform/ui/rect_transform.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(PortraitLayout);

void PortraitLayout::Reflect(Visitor& v) {
  v.Field("anchorMin", anchorMin);
  v.Field("anchorMax", anchorMax);
  v.Field("pivot", pivot);
  v.Field("anchoredPosition", anchoredPosition);
  v.Field("sizeDelta", sizeDelta);
  v.Field("tallerThan", tallerThan);
}

void PortraitLayout::Awake() {
  rt_ = GetComponent<ui::RectTransform>();
  if (ui::RectTransform* rt = rt_.get())
    landscape_ = {rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->anchoredPosition(), rt->sizeDelta()};
  // Places the rectangle without waiting for the first regular update. Since applied_ starts at
  // -1, which matches neither choice, this call gets past the early return.
  Update();
}

void PortraitLayout::Update() {
  auto& render = world().Service<RenderService>();
  // With tallerThan at 1, a 1080 x 1920 screen is portrait and a square one is landscape, as the
  // test is strict.
  const int portrait = render.screenHeight() > tallerThan * render.screenWidth() ? 1 : 0;
  if (portrait == applied_) return;
  applied_ = portrait;
  // The portrait place is read from the fields at the switch, so editing them while it is applied
  // changes nothing until the next one.
  Apply(portrait ? Place{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta} : landscape_);
}

void PortraitLayout::Apply(const Place& place) {
  ui::RectTransform* rt = rt_.get();
  if (!rt) return;
  rt->SetAnchorMin(place.anchorMin);
  rt->SetAnchorMax(place.anchorMax);
  rt->SetPivot(place.pivot);
  rt->SetAnchoredPosition(place.anchoredPosition);
  rt->SetSizeDelta(place.sizeDelta);
}

}  // namespace klonkaro
