#pragma once
// The coin icon's hop while the counter counts: down 4 units, then a bounce back.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

namespace ui {
class RectTransform;
}

class JumpOnCoinUpdate final : public Component {
 public:
  // At creation, so it hears the counters that start in the same frame.
  void Awake() override;
  void OnDestroy() override { jump_.Reset(); }

 private:
  void Jump(float duration);
  void JumpBack();

  Ref<ui::RectTransform> rt_;
  Subscription jump_;
};

}  // namespace klonkaro
