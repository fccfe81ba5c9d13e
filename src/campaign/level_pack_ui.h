#pragma once
// The campaign menu: every level of the pack as a tile under its chapter's header; the selected
// level's number, times and badges, and the button that starts it.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class ChapterHeader;
class GameButton;
class LabelUI;
class LevelUI;
class LevelsGrid;
namespace ui {
class ScrollRect;
class Text;
}  // namespace ui

class LevelPackUI final : public Component {
 public:
  static constexpr float kScrollDuration = 0.2f;

  Ref<ChapterHeader> headerSample;
  Ref<LevelsGrid> gridSample;
  Ref<GameButton> continueButton;
  Ref<LabelUI> levelLabel;
  Ref<ui::Text> bestTimeLabel;
  Ref<ui::Text> masterTimeLabel;
  Ref<GameObject> playedView, completedView, masteredView;
  Ref<ui::ScrollRect> levelsScroll;
  std::vector<Ref<LevelUI>> levels;
  std::vector<Ref<ChapterHeader>> headers;

  int selectedIndex() const { return selectedIndex_; }
  bool inited() const { return inited_; }
  void SelectLevel(int levelIndex);
  // The list's vertical position (1 the top) that brings a tile centred at y (relative to the
  // content's pivot, y up) to the middle of a view h high over content H high.
  static float ScrollTarget(float y, float h, float H);

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Reflect(Visitor& v) override;

 private:
  Routine Build();
  void ApplyState();
  void ContinueGame();
  float ScrollTargetOf(LevelUI& tile) const;

  bool inited_ = false;
  int selectedIndex_ = -1;
};

}  // namespace klonkaro
