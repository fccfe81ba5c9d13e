#pragma once
// The run's experience: a level and the experience towards the next, whose threshold grows with
// the level. A gain reaching the threshold raises one level and drops the excess.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/current.h"

namespace klonkaro {

class ExpManager final : public Component {
 public:
  static inline Current<ExpManager> current;

  int currentLevel = 0;
  int currentXp = 0;
  int xpPerLevel = 10;
  float xpPerLevelModifier = 0;
  float radius = 1;

  EventSink<>& OnChanged = onChanged_;
  EventSink<int>& OnNewLevel = onNewLevel_;  // the new level

  void Add(int value);
  float GetCurrentXpRatio() const;
  int GetLevelUpXp() const;

  void Awake() override { current.Set(*this); }
  void Reflect(Visitor& v) override;

 private:
  Event<> onChanged_;
  Event<int> onNewLevel_;
};

}  // namespace klonkaro
