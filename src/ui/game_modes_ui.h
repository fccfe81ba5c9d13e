#pragma once
// The mode menu's containers: the title (the mode chooser) and one container per mode. One is
// open at a time; opening one slides the navigation panes, fades the menu background and records
// the choice in Current, which outlives scene reloads so the in-game menu button can bring the
// player back to the container the mode was started from.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "session/container_type.h"
#include "session/session.h"

namespace klonkaro {

namespace ui {
class CanvasGroup;
}
class PaneUI;

class GameModesUI final : public Component {
  // Raised only here; the public names are their sinks.
  static inline Event<> onContainerShown_;
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    ContainerType Current = ContainerType::Title;
    bool isWips = false;
  };

 public:
  using ContainerType = klonkaro::ContainerType;

  static inline EventSink<>& OnContainerShown = onContainerShown_;
  static inline ContainerType& Current = Session::Of<Kept>().Current;
  static inline bool& isWips =
      Session::Of<Kept>().isWips;  // developer tools only: shows the unfinished content

  Ref<GameObject> titleContainer;
  Ref<GameObject> levelPackContainer;
  Ref<GameObject> arenaContainer;
  Ref<GameObject> arena2Container;
  Ref<GameObject> survivalContainer;
  Ref<ui::CanvasGroup> bgGroup;
  std::vector<Ref<GameObject>> wips;
  Ref<PaneUI> titlePane;
  Ref<PaneUI> levelsPane;
  Ref<PaneUI> arenaPane;
  Ref<PaneUI> arena2Pane;
  Ref<PaneUI> survivalPane;
  std::vector<Ref<PaneUI>> transitionPanes;
  Ref<PaneUI> titleSelection;
  bool isShown = false;

  // The menu's first appearance on this instance: the transition panes come in one after the
  // other. Later calls only show the menu.
  Routine ShowIn();

  void ShowTitle();
  void ShowLevelPack();
  void ShowSurvival();
  void ShowArena(bool is2Players);
  // The container of Current; with Title nothing is opened.
  void ShowCurrent();
  // Thaws the bodies of every level stage still active (for controls of the scene).
  void Unpause();
  ContainerType GetContainerType(const GameObject* target) const;

  GameObject* activeContainer() const { return activeContainer_.get(); }

  void Reflect(Visitor& v) override;
  void Start() override;

 private:
  void ShowContainer(GameObject* target);
  Routine Show();
  PaneUI* GetPane(ContainerType type) const;

  Ref<GameObject> activeContainer_;
};

}  // namespace klonkaro
