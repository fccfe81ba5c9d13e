#pragma once
// The game's random numbers: one global xoshiro128** generator, seedable so that a run can be
// replayed (the harness's --seed). Ranges follow the usual engine conventions: the float range and
// value include both ends, the integer range excludes its maximum.
//
// Not thread-safe: the game draws from the main thread.

#include <cstdint>

#include "platform/core/vector2.h"
#include "platform/core/vector3.h"

namespace klonkaro {

class Random {
 public:
  static void InitState(uint64_t seed);

  // Uniform in [0, 1].
  static float value();
  // Uniform in [min, max] (either order).
  static float Range(float min, float max);
  // Uniform in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Uniform inside the ball / disc of radius 1.
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();

  // The raw 32-bit stream, for code that needs bits rather than numbers.
  static uint32_t NextBits();
};

}  // namespace klonkaro
