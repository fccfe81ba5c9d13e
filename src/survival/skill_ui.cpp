/*
 * Builds the cards of an offer by cloning the sample and listens to each clone. Show rebuilds the
 * row from scratch and pauses; HandleSkillSelect applies the choice through the current
 * SkillManager and unpauses. The cards of an answered offer are merely hidden with the row and
 * stay in the list until the next Show clears them.
 */
#include "survival/skill_ui.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "session/game.h"
#include "session/time_manager.h"
#include "survival/skill_card.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SkillUI);

void SkillUI::Reflect(Visitor& v) {
  v.Field("skillCardSample", skillCardSample);
  v.Field("row", row);
}

void SkillUI::Awake() {
  current.Set(*this);
  Init();
}

void SkillUI::Init() {
  if (skillCardSample) skillCardSample->gameObject().SetActive(false);
}

void SkillUI::ClearCards() {
  // Subscriptions go first, so no card being destroyed still has a listener here.
  selects_.clear();
  for (const Ref<SkillCard>& card : cards)
    if (card) world().Destroy(card->gameObject());
  cards.clear();
}

void SkillUI::Show(const std::vector<SkillManager::SkillConfig>& availableSkills) {
  Init();
  ClearCards();
  // Leaves before the pause below, so the game does not wait for cards that were never made.
  if (!skillCardSample) return;
  const GameObject& sample = skillCardSample->gameObject();
  for (size_t i = 0; i < availableSkills.size(); ++i) {
    GameObject& copy = world().Instantiate(sample, sample.transform().parent());
    SkillCard* card = copy.GetComponent<SkillCard>();
    card->Init(availableSkills[i], static_cast<int>(i));
    selects_.push_back(card->OnSelect.Subscribe(
        [this](const SkillManager::SkillConfig& config) { HandleSkillSelect(config); }));
    // Switched on after Init and the subscription, so content and listener are in place before the
    // card appears.
    copy.SetActive(true);
    cards.emplace_back(card);
  }
  if (row) row->SetActive(true);
  if (TimeManager* time = Game::time.get()) time->Pause();
}

void SkillUI::HandleSkillSelect(const SkillManager::SkillConfig& config) {
  // Copied: learning may run while the card that raised this is cleared.
  const SkillManager::SkillConfig chosen = config;
  // Comes before Unpause, so a game speed skill has set its scale by the time play resumes.
  if (SkillManager* skills = SkillManager::current.get()) skills->LearnSkill(chosen);
  if (row) row->SetActive(false);
  if (TimeManager* time = Game::time.get()) time->Unpause();
}

}  // namespace klonkaro
