/*
 * Show colours and fills the label, binds the item to a body and starts the label's tweens. From
 * then on Update places the item over that body each frame and adds up game time until the item
 * destroys itself.
 */
#include "ui/damage_item_ui.h"

#include <string>

#include "fighters/actor_body.h"
#include "fighters/actor_controller.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "presentation/painter.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(DamageItemUI);

void DamageItemUI::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("label", label);
  v.Field("duration", duration);
}

void DamageItemUI::Show(ActorBody& actorBody, int dmg) {
  if (label) {
    if (actorBody.actor)
      if (auto* painter = actorBody.actor->GetComponent<Painter>()) label->Colorize(painter->color);
    label->Show(std::to_string(dmg));
  }
  gameObject().SetActive(true);
  target_ = &actorBody;
  Follow();
  ui::RectTransform* rt = label ? label->GetRT() : nullptr;
  if (!rt) return;
  Tween::Kill(*rt);
  // The label rises for 0.5 seconds, then shrinks to nothing in 0.2, so it is gone after 0.7. Both
  // tweens run in real time, while the item's removal counts game time.
  ui::MoveAnchoredY(*rt, 72.0f, 0.5f).SetRealtime();
  Tween::Scale(rt->transform(), 0.0f, 0.2f).SetDelay(0.5f).SetEase(Ease::InCubic).SetRealtime();
}

void DamageItemUI::Update() {
  Follow();
  currentDuration_ += Time::deltaTime();
  if (currentDuration_ >= duration) world().Destroy(gameObject());
}

// The body's screen point, in the parent rectangle's units, relative to this item's anchor.
void DamageItemUI::Follow() {
  Camera* camera = Camera::main();
  auto* rt = GetComponent<ui::RectTransform>();
  // With no target, camera or rectangle the item stays where it was, and its time still runs out.
  if (!target_ || !camera || !rt) return;
  ui::RectTransform* parent = rt->parentRect();
  if (!parent) return;
  auto local = parent->ScreenToLocal(camera->WorldToPixel(target_->transform().position()));
  if (!local) return;
  Rect area = parent->rect();
  // For an area from (-400, -300) sized 800 by 600, an anchorMin of (0.5, 0.5) gives (0, 0), and
  // (0, 0) gives (-400, -300).
  Vector2 anchor = area.min() + Vector2::Scale(rt->anchorMin(), area.size());
  rt->SetAnchoredPosition(*local - anchor);
}

}  // namespace klonkaro
