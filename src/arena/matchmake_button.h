#pragma once
// One bet button of the league pane: a stake, shown with its multiplier, available from a league
// place on (0: always). Its look follows the league reference snapshot.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

namespace ui {
class Button;
}
class LabelUI;

class MatchmakeButton final : public Component {
 public:
  Ref<ui::Button> button;
  Ref<LabelUI> label;
  int bet = 0;
  int leaguePlaceRequired = 0;  // this place or better; 0: always available
  int scoreMult = 1;            // shown only
  Ref<LabelUI> scoreMultLabel;
  Ref<LabelUI> lockedPlace;
  Ref<GameObject> lockedView, availableView;

  bool IsAvailable() const;
  // Stakes the bet on the league pane above.
  void Select();

  void Reflect(Visitor& v) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ApplyAvailability();

  Subscription onCacheUpdate_, click_;
};

}  // namespace klonkaro
