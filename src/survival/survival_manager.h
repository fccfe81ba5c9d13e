#pragma once
// Survival worlds: the world templates in world order (the index is the world's). It places the
// selected world for a run and ends the run once, on the last wave cleared or the player's drop-out
// (which the world's stage referee announces).

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/current.h"

namespace klonkaro {

class SurvivalSpawner;

class SurvivalManager final : public Component {
  static inline Event<> onFinished_;

 public:
  static inline Current<SurvivalManager> current;
  // After a run has ended and its result opened.
  static inline EventSink<>& OnFinished = onFinished_;

  std::vector<Ref<SurvivalSpawner>> stages;
  Ref<SurvivalSpawner> currentStage;  // the world placed for this run

  // Places the world of the saved selection; a selection past the worlds (a stale or edited
  // store) is logged and clamped to the nearest world, and saved so.
  void LoadCurrentStage();
  // Ends the run on the result screen; a run ends only once.
  void HandleFinished(bool isWin);

  void Awake() override;
  void Reflect(Visitor& v) override;

 private:
  bool finished_ = false;
  Subscription stageEnd_;
};

}  // namespace klonkaro
