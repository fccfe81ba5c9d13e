#pragma once
// The stage arena's frame as one exit: any of its borders touched by a standing fighter.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class StageBorder;

class StageBorders final : public Component {
 public:
  std::vector<Ref<StageBorder>> borders;  // every border below, found when first started
  EventSink<>& OnHit = onHit_;

  void Start() override;
  void OnDestroy() override;

 private:
  Event<> onHit_;
  std::vector<Subscription> hits_;
};

}  // namespace klonkaro
