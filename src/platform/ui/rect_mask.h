#pragma once
// Clips everything below it in the hierarchy to its rectangle's screen bounds (a scroll view's
// viewport), for drawing and for pointers alike; its own graphics are not clipped by it. Masks
// nest by intersection. The renderer clips to axis-aligned rectangles only, so under a rotation
// the clip is the rotated rectangle's bounding box.

#include "platform/engine/component.h"

namespace klonkaro::ui {

class RectMask final : public Component {};

}  // namespace klonkaro::ui
