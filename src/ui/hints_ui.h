#pragma once
// Tutorial hints: one per early campaign level (the hint at position i belongs to level index i),
// shown while that level is played and hidden when it ends, and the hub's title hint.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class HintsUI final : public Component {
 public:
  std::vector<Ref<GameObject>> hints;
  Ref<GameObject> titleHint;

  void ShowTitleHint();

  void Reflect(Visitor& v) override;
  void Start() override;
  void OnDestroy() override { levelEnd_.Reset(); }

 private:
  void HandleResult();
  // Scale from zero with an overshoot, on game time.
  static void PopIn(GameObject& hint);

  Subscription levelEnd_;
};

}  // namespace klonkaro
