#pragma once
// Shows a floating number over every body that takes damage.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class DamageItemUI;

class DamageUI final : public Component {
 public:
  Ref<DamageItemUI> itemSample;

  void Reflect(Visitor& v) override;
  void Start() override;

 private:
  Subscription onDamage_;
};

}  // namespace klonkaro
