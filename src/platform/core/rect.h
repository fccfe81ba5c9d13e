/*
 * Keeps a rectangle as a corner and a size, and derives the far edges on demand. Contains includes
 * the minimum edges but not the maximum ones, so of two rectangles side by side only one claims a
 * point on the shared edge.
 */
#pragma once
// Axis-aligned rectangle: position is the minimum corner.

#include <algorithm>

#include "platform/core/vector2.h"

namespace klonkaro {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr bool operator==(const Rect&) const = default;

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  static Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Without overlap the difference is negative and becomes 0, so empty holds: x spans 0..2 and
    // 5..6 give max(0, 2 - 5) = 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
};

}  // namespace klonkaro
