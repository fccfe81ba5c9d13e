#pragma once
// A group of shadow sprites and lines, all tinted once from the background they fall on: the
// play camera's colour a quarter of the way toward mid-grey, opaque.

#include "platform/core/color.h"
#include "platform/engine/component.h"

namespace klonkaro {

class ShadowParent final : public Component {
 public:
  static Color ShadowOf(Color background);

  void Start() override;
};

}  // namespace klonkaro
