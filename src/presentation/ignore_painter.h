#pragma once
// Marks a sprite or line that keeps its own colour when its figure is painted.

#include "platform/engine/component.h"

namespace klonkaro {

class IgnorePainter final : public Component {};

}  // namespace klonkaro
