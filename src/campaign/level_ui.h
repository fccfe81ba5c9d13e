#pragma once
// One level tile of the campaign menu: its number and its badges (played, completed, mastered,
// locked, boss, bonus); tapping it selects the level.

#include "campaign/level_pack.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class ChapterHeader;
class LabelUI;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class LevelUI final : public Component {
 public:
  Ref<LabelUI> levelLabel;
  Ref<ui::Text> timeLabel;
  Ref<ui::Image> background;
  Ref<GameObject> played, completed, mastered;
  Ref<ui::Button> button;
  Ref<GameObject> locked;
  Ref<GameObject> bossView, bonusView;
  Ref<GameObject> current;  // the selection marker
  Ref<ChapterHeader> chapter;

  int levelIndex() const { return levelIndex_; }
  void Show(const LevelPack::Level& level, int index);
  void SetCurrent(bool isCurrent);
  void SetLocked(bool isLocked);
  void SetType(bool isBoss, bool isBonus);

  void Start() override;
  void OnDestroy() override { click_.Reset(); }
  void Reflect(Visitor& v) override;

 private:
  void Select();

  int levelIndex_ = 0;
  Subscription click_;
};

}  // namespace klonkaro
