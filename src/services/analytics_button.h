#pragma once
// Sends its event when its button is pressed; a blank name sends nothing.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class AnalyticsButton final : public Component {
 public:
  std::string eventName;

  void Select();

  void Reflect(Visitor& v) override;
  void Start() override;
  void OnDestroy() override { click_.Reset(); }

 private:
  Subscription click_;
};

}  // namespace klonkaro
