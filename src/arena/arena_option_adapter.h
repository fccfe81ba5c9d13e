#pragma once
// Turns the index of the ArenaOption on the same object into one rule of the next match: written
// when the adapter starts and again at every change of the index.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class ArenaOption;
struct ArenaRules;

class ArenaOptionAdapter : public Component {
 public:
  void Start() override;
  void OnDestroy() override;

 protected:
  // An index without a variant of the rule leaves the rules as they are.
  virtual void WriteRule(ArenaRules& rules, int index) const = 0;

 private:
  Ref<ArenaOption> option_;
  Subscription onIndexUpdated_;
};

}  // namespace klonkaro
