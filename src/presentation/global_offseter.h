#pragma once
// An offset kept on an object for the tools that place things relative to it.

#include "platform/core/vector3.h"
#include "platform/engine/component.h"

namespace klonkaro {

class GlobalOffseter final : public Component {
 public:
  Vector3 offset;

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro
