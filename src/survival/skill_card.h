#pragma once
// One card of a skill offer: its title, text, icon in the rarity's colour and optional
// illustration; it pops open on real time (the game is paused while cards show) and reports the
// tap with its skill.

#include <vector>

#include "platform/core/color.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "survival/skill_manager.h"

namespace klonkaro {

class LabelUI;
namespace ui {
class Button;
class Image;
}  // namespace ui

class SkillCard final : public Component {
 public:
  Ref<ui::Button> button;
  Ref<LabelUI> titleLabel;
  Ref<LabelUI> bodyLabel;
  Ref<Transform> container;
  Ref<ui::Image> icon;
  std::vector<Color> rarityColors;

  EventSink<const SkillManager::SkillConfig&>& OnSelect = onSelect_;

  // `index` staggers the pop of the cards of one row.
  void Init(const SkillManager::SkillConfig& skillConfig, int index);

  void Awake() override;
  void Reflect(Visitor& v) override;

 private:
  Event<const SkillManager::SkillConfig&> onSelect_;
  SkillManager::SkillConfig skillConfig_;
  Ref<GameObject> currentView_;
  Subscription click_;
};

}  // namespace klonkaro
