#pragma once
// The HUD's on-screen sticks: one PlayerInputUI panel per possible player among the children of
// layoutContainer, each hidden until a fighter asks for its stick. The panels sit side by side
// while the play view is landscape and one above the other while it is turned for portrait
// (last child first, so player 0 ends up right or at the bottom), laid out anew at every turn.
// A layout pass swaps the container's layout group: the old one goes at the end of a frame, the
// new one is configured a frame after it is added.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace klonkaro {

namespace ui {
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
class VirtualJoystick;
}  // namespace ui
class PlayerInputUI;

class PlayerInputControllers final : public Component {
 public:
  Ref<GameObject> layoutContainer;
  std::vector<Ref<PlayerInputUI>> inputs;  // by the fighter's inputIndex

  // Shows panel inputIndex and returns its stick; an index with no panel is logged as an error
  // and gives none.
  ui::VirtualJoystick* GetJoystick(int inputIndex);
  bool isHorizontal() const { return isHorizontal_; }

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void StartLayout();
  Routine Layout();

  bool isHorizontal_ = false;
  Ref<ui::VerticalLayoutGroup> vLayout_;
  Ref<ui::HorizontalLayoutGroup> hLayout_;
  RoutineHandle layout_;
};

}  // namespace klonkaro
