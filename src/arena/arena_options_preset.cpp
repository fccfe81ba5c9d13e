/*
 * Passes the setups on through SetIndex, so each option also stores its index, changes its look
 * and tells its listeners.
 */
#include "arena/arena_options_preset.h"

#include <algorithm>

#include "arena/arena_option.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/button.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ArenaOptionsPreset);

void ArenaOptionsPreset::Reflect(Visitor& v) {
  v.Field("options", options);
  v.Field("setups", setups);
}

void ArenaOptionsPreset::Start() {
  if (auto* button = GetComponent<ui::Button>()) click_ = button->onClick.Subscribe([this] { Apply(); });
}

void ArenaOptionsPreset::OnDestroy() {
  click_.Reset();
}

void ArenaOptionsPreset::Apply() {
  // Stops at the shorter list: with four options and three setups, the fourth option keeps its
  // index.
  for (size_t i = 0; i < std::min(options.size(), setups.size()); ++i)
    if (options[i]) options[i]->SetIndex(setups[i]);
}

}  // namespace klonkaro
