#pragma once
// A pop-in by scale, on real time: grows the object to full size when enabled (unless manual).

#include "platform/engine/component.h"

namespace klonkaro {

class Revealer final : public Component {
 public:
  bool isHorizontal = false;
  bool isManual = false;

  void DoReveal(float delay);
  // Collapses the object along one axis, ready for the next DoReveal.
  void Prepare();

  void OnEnable() override;
  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
