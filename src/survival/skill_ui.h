#pragma once
// The row of skill cards: copies of a hidden sample card, one per offered skill. Showing it pauses
// the game; a tap learns the skill, hides the row and resumes at the main time scale.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/current.h"
#include "survival/skill_manager.h"

namespace klonkaro {

class SkillCard;

class SkillUI final : public Component {
 public:
  static inline Current<SkillUI> current;

  Ref<SkillCard> skillCardSample;
  Ref<GameObject> row;  // shown while an offer waits
  std::vector<Ref<SkillCard>> cards;

  void Show(const std::vector<SkillManager::SkillConfig>& availableSkills);
  void Init();

  void Awake() override;
  void Reflect(Visitor& v) override;

 private:
  void HandleSkillSelect(const SkillManager::SkillConfig& config);
  void ClearCards();

  std::vector<Subscription> selects_;
};

}  // namespace klonkaro
