#pragma once
// The hub's title overlay: the game's name over the hub until the player sets off.

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace klonkaro {

namespace ui {
class CanvasGroup;
}
class PaneUI;

class TitleUI final : public Component {
 public:
  Ref<ui::CanvasGroup> canvasGroup;
  Ref<GameObject> title;
  Ref<PaneUI> content;     // optional: slid in by Show
  Ref<PaneUI> progresses;  // optional

  // Full alpha and scale at once, then the content pane slides in a frame later. The group
  // catches pointers again (Hide lets them through).
  Routine Show();
  // Fades the group out over 1 s of game time and ends after 1 s of real time. A faded title no
  // longer catches pointers, so an invisible name cannot be pressed.
  Routine Hide();

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
