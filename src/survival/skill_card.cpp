/*
 * Fills a card from one skill and raises that skill when its button is clicked. Awake hooks up the
 * button; Init stores the data and restarts the look. Init may run again on the same card, since
 * it replaces the illustration and kills the running tween.
 */
#include "survival/skill_card.h"

#include "platform/core/random.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SkillCard);

namespace {
constexpr float kTilt = 5, kPopSeconds = 0.25f, kStagger = 0.15f;
}

void SkillCard::Reflect(Visitor& v) {
  v.Field("button", button);
  v.Field("titleLabel", titleLabel);
  v.Field("bodyLabel", bodyLabel);
  v.Field("container", container);
  v.Field("icon", icon);
  v.Field("rarityColors", rarityColors);
}

void SkillCard::Awake() {
  // Reads skillConfig_ at click time, so this one hook reports whatever Init stored last.
  if (button) click_ = button->onClick.Subscribe([this] { onSelect_.Raise(skillConfig_); });
}

void SkillCard::Init(const SkillManager::SkillConfig& skillConfig, int index) {
  skillConfig_ = skillConfig;
  if (titleLabel) titleLabel->Show(skillConfig.displayName);
  if (bodyLabel) bodyLabel->Show(skillConfig.bodyText);
  if (icon) icon->sprite = skillConfig.Sprite;
  // A rarity outside the colour list leaves the present colours alone.
  if (skillConfig.Rarity >= 0 && skillConfig.Rarity < static_cast<int>(rarityColors.size())) {
    const Color color = rarityColors[skillConfig.Rarity];
    if (icon) icon->color = color;
    if (bodyLabel) bodyLabel->Colorize(color);
  }
  if (currentView_) world().Destroy(*currentView_);
  currentView_ = nullptr;
  if (skillConfig.viewTemplate) currentView_ = &world().Instantiate(*skillConfig.viewTemplate, &transform());
  if (!container) return;
  Transform& body = *container;
  // Stops an earlier pop before the pose is reset, or two tweens could write the same scale.
  Tween::Kill(body);
  body.SetLocalRotation(Quaternion::Euler(0, 0, Random::Range(-kTilt, kTilt)));
  // Flat in x, so the card unfolds sideways. The card at index 2 starts after 0.3 s and is fully
  // open at 0.55 s.
  body.SetLocalScale({0, 1, 1});
  Tween::Scale(body, Vector3::one(), kPopSeconds)
      .SetDelay(static_cast<float>(index) * kStagger)
      .SetRealtime();
}

}  // namespace klonkaro
