/*
 * Holds the index of one rule and the look that goes with it. OnEnable loads the stored index,
 * while presses and outside callers use SetIndex. Both paths end in Apply, which corrects the
 * index, stores it and switches the variants before listeners hear of it.
 */
#include "arena/arena_option.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaOption);

void ArenaOption::Reflect(Visitor& v) {
  v.Field("key", key);
  v.Field("defaultIndex", defaultIndex);
  v.Field("variants", variants);
}

void ArenaOption::OnEnable() {
  index_ = Prefs::store().GetInt(key, defaultIndex);
  Apply();
}

void ArenaOption::Start() {
  if (auto* button = GetComponent<ui::Button>())
    click_ = button->onClick.Subscribe([this] { SetIndex(index_ + 1); });
}

void ArenaOption::OnDestroy() {
  click_.Reset();
}

void ArenaOption::SetIndex(int value) {
  index_ = value;
  Apply();
}

void ArenaOption::Apply() {
  // Also catches a bad stored or preset value: with three variants, 3 and -1 both become 0.
  if (index_ < 0 || index_ >= static_cast<int>(variants.size())) index_ = 0;
  Prefs::store().SetInt(key, index_);
  for (size_t i = 0; i < variants.size(); ++i)
    if (variants[i]) variants[i]->SetActive(static_cast<int>(i) == index_);
  OnIndexUpdated.Raise(index_);
}

}  // namespace klonkaro
