#pragma once
// Holds its object's world orientation fixed whatever its parents do, turned with the play view
// on portrait screens, so an offset below it (a shadow) always falls the same way on screen.

#include "platform/engine/component.h"

namespace klonkaro {

class GlobalFixedRotation final : public Component {
 public:
  void LateUpdate() override;
};

}  // namespace klonkaro
