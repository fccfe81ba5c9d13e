/*
 * Start writes the current index itself before subscribing, since the option may have raised its
 * event from OnEnable before anyone listened.
 */
#include "arena/arena_option_adapter.h"

#include "arena/arena_option.h"
#include "arena/arena_rules.h"

namespace klonkaro {

void ArenaOptionAdapter::Start() {
  option_ = GetComponent<ArenaOption>();
  if (!option_) return;
  WriteRule(ArenaRules::Get(), option_->Index());
  onIndexUpdated_ =
      option_->OnIndexUpdated.Subscribe([this](int index) { WriteRule(ArenaRules::Get(), index); });
}

void ArenaOptionAdapter::OnDestroy() {
  onIndexUpdated_.Reset();
}

}  // namespace klonkaro
