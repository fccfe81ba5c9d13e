/*
 * Draws random skill offers and applies the one picked. AddSkillPoint gets an offer from GetRandom
 * and gives it to the SkillUI row, which passes the choice back to LearnSkill. LearnSkill records
 * unique skills in learnedUniqueSkills, the list GetRandom filters against, then acts on the
 * player, the time scale or the coins according to the type.
 */
#include "survival/skill_manager.h"

#include <algorithm>

#include "economy/coins_manager.h"
#include "fighters/actor_body.h"
#include "fighters/player_assigner.h"
#include "fighters/targetable_player.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "session/game.h"
#include "session/time_manager.h"
#include "survival/skill_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SkillManager);

namespace {
constexpr float kSlomoSeconds = 1.5f, kSlomoScale = 0.33f;
}

void SkillManager::SkillConfig::Reflect(Visitor& v) {
  v.Field("displayName", displayName);
  v.Field("bodyText", bodyText);
  v.Field("skillType", skillType);
  v.Field("value", value);
  v.Field("viewTemplate", viewTemplate);
  v.Field("Sprite", Sprite);
  v.Field("Rarity", Rarity);
  v.Field("isUnique", isUnique);
}

void SkillManager::Reflect(Visitor& v) {
  v.Field("SkillsNum", SkillsNum);
  v.Field("configs", configs);
  v.Field("minionTemplate", minionTemplate);
}

void SkillManager::AddSkillPoint() {
  std::vector<SkillConfig> offer = GetRandom();
  // The offer is captured by value because the callback may run after this function has returned.
  auto show = [this, offer] {
    // Looked up when the row is due, not when the offer is drawn, since the player may fall during
    // the slow motion.
    ActorBody* player = PlayerBody();
    SkillUI* row = SkillUI::current.get();
    if (player && player->health > 0 && row) row->Show(offer);
  };
  if (TimeManager* time = Game::time.get()) {
    time->DoSlomo(kSlomoSeconds, kSlomoScale, show);
  } else {
    show();
  }
}

bool SkillManager::IsUniqueAndLearned(const SkillConfig& skill) const {
  // Matching is by type: learning one unique skill also rules out other unique entries of that
  // type, while non-unique entries of it stay eligible.
  return skill.isUnique && std::find(learnedUniqueSkills.begin(), learnedUniqueSkills.end(),
                                     skill.skillType) != learnedUniqueSkills.end();
}

std::vector<SkillManager::SkillConfig> SkillManager::GetRandom() const {
  // Drawing only among those still eligible keeps the draw uniform and bounded.
  std::vector<const SkillConfig*> eligible;
  for (const SkillConfig& config : configs)
    if (!IsUniqueAndLearned(config)) eligible.push_back(&config);
  // With 3 wanted and 2 eligible, the offer has two entries.
  const int n = std::min<int>(SkillsNum, static_cast<int>(eligible.size()));
  std::vector<SkillConfig> offer;
  for (int i = 0; i < n; ++i) {
    const int pick = Random::Range(0, static_cast<int>(eligible.size()));
    offer.push_back(*eligible[pick]);
    // Removing the pick means no entry is drawn twice in one offer.
    eligible.erase(eligible.begin() + pick);
  }
  return offer;
}

ActorBody* SkillManager::PlayerBody() const {
  PlayerAssigner* marker = world().FindObjectOfType<PlayerAssigner>();
  return marker ? marker->GetComponentInChildren<ActorBody>() : nullptr;
}

void SkillManager::LearnSkill(const SkillConfig& skillConfig) {
  // Recorded before the effect is tried, so the skill counts as learned even if no player is
  // found.
  if (skillConfig.isUnique) learnedUniqueSkills.push_back(skillConfig.skillType);
  // Used by the whole-number skills. Game speed and magnet take the raw value, because 0.25 would
  // round to 0.
  const int n = mathf::RoundToInt(skillConfig.value);
  ActorBody* player = PlayerBody();
  switch (skillConfig.skillType) {
    case SkillType::Life:
      if (player) player->AddHealth(n);
      break;
    case SkillType::AddCopy:
      if (player) AddCopies(*player, n);
      break;
    case SkillType::GameSpeed:
      // The value is an increment: a main scale of 1 and a value of 0.2 ask for 1.2.
      if (TimeManager* time = Game::time.get()) time->SetTimeScale(time->MainTimeScale() + skillConfig.value);
      break;
    case SkillType::DamageBack:
      if (player) player->ChangeDamageBack(n);
      break;
    case SkillType::InstantCoins:
      if (CoinsManager* coins = Game::coins.get()) coins->Change(n);
      break;
    case SkillType::ObtainableMagnet:
      // Changes the same body whose obtainRadius the coins compare their distance with.
      if (ActorBody* target = TargetablePlayer::Current.get()) target->obtainRadius += skillConfig.value;
      break;
    case SkillType::Undefined:
      break;
  }
}

void SkillManager::AddCopies(ActorBody& player, int count) {
  if (!minionTemplate) {
    Log::Error("the copy skill has no minion template");
    return;
  }
  PlayerAssigner* marker = world().FindObjectOfType<PlayerAssigner>();
  // Copies become siblings of the player's marker object.
  Transform* parent = marker ? marker->transform().parent() : nullptr;
  for (int i = 0; i < count; ++i) {
    Vector3 direction = Random::insideUnitSphere();
    // Height is dropped before normalising, so the copy stands a full 2 units away on the player's
    // level; the other order would bring it closer.
    direction.y = 0;
    direction = direction.normalized();
    const Vector3 at = player.transform().position() + direction * 2.0f;
    world().Instantiate(*minionTemplate, at, player.transform().rotation(), parent);
  }
}

}  // namespace klonkaro
