#pragma once
// A screen made of sliding panes. The first Show snaps every pane to its hidden place before
// sliding it in; later shows slide from wherever the panes are. Hide slides them out and
// deactivates the screen once the slowest pane is out (game time).

#include <vector>

#include "platform/engine/component.h"

namespace klonkaro {

namespace ui {
class CanvasGroup;
}
class PaneUI;

class ScreenUI : public Component {
 public:
  std::vector<Ref<PaneUI>> panes;

  virtual void Show();
  void Hide();
  bool isShown() const { return isShown_; }

  void Reflect(Visitor& v) override;

 protected:
  bool isShown_ = false;

 private:
  ui::CanvasGroup& Group();
  Ref<ui::CanvasGroup> canvasGroup_;
  bool groupTaken_ = false;
};

}  // namespace klonkaro
