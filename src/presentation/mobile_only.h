#pragma once
// Keeps its object only in the phone and tablet apps (not in a browser on a phone).

#include "platform/engine/component.h"

namespace klonkaro {

class MobileOnly final : public Component {
 public:
  void Start() override;
};

}  // namespace klonkaro
