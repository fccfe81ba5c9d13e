/*
 * Listens to the damage event shared by all bodies and, for each hit, clones the sample item under
 * itself and hands the clone the body and the amount.
 */
#include "ui/damage_ui.h"

#include "fighters/actor_body.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "ui/damage_item_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(DamageUI);

void DamageUI::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("itemSample", itemSample);
}

void DamageUI::Start() {
  onDamage_ = ActorBody::OnDamage.Subscribe([this](ActorBody& body, int dmg) {
    if (!itemSample) return;
    GameObject& copy = world().Instantiate(itemSample->gameObject(), &transform());
    // Show activates the copy, so the sample itself can stay inactive.
    if (auto* item = copy.GetComponent<DamageItemUI>()) item->Show(body, dmg);
  });
}

}  // namespace klonkaro
