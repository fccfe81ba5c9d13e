#pragma once
// Keeps its object only on desktop computers.

#include "platform/engine/component.h"

namespace klonkaro {

class DesktopOnly final : public Component {
 public:
  void Start() override;
};

}  // namespace klonkaro
