#pragma once
// The skills of a survival run: after every cleared wave the game slows down, then a row of
// distinct skill cards drawn from the world's list is offered; the chosen one applies at once.
// Unique skills are learned at most once per run.

#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/engine/component.h"
#include "session/current.h"

namespace klonkaro {

class ActorBody;

class SkillManager final : public Component {
 public:
  enum class SkillType : int {
    Undefined = 0,
    Life = 10,
    AddCopy = 20,
    GameSpeed = 30,
    DamageBack = 40,
    InstantCoins = 50,
    ObtainableMagnet = 60,
  };

  struct SkillConfig {
    std::string displayName;
    std::string bodyText;
    SkillType skillType = SkillType::Undefined;
    float value = 0;
    Ref<GameObject> viewTemplate;  // optional illustration on the card
    std::string Sprite;            // the icon's image
    int Rarity = 0;                // the card's colour; no influence on the draw
    bool isUnique = false;
    void Reflect(Visitor& v);
  };

  static inline Current<SkillManager> current;

  int SkillsNum = 3;
  std::vector<SkillConfig> configs;
  std::vector<SkillType> learnedUniqueSkills;
  Ref<GameObject> minionTemplate;

  // Draws the offer now, then slows time and shows it, unless the player is down by then.
  void AddSkillPoint();
  void LearnSkill(const SkillConfig& skillConfig);
  // Up to SkillsNum distinct configurations, none a unique skill already learned; fewer when the
  // list holds fewer that qualify.
  std::vector<SkillConfig> GetRandom() const;

  void Awake() override { current.Set(*this); }
  void Reflect(Visitor& v) override;

 private:
  bool IsUniqueAndLearned(const SkillConfig& skill) const;
  ActorBody* PlayerBody() const;
  void AddCopies(ActorBody& player, int count);
};
KLONKARO_ENUM_NAMES(SkillManager::SkillType, Undefined, Life, AddCopy, GameSpeed, DamageBack, InstantCoins,
                    ObtainableMagnet)

}  // namespace klonkaro
