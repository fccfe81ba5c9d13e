/*
 * Holds a colour as four floats with channel-wise arithmetic. The operators treat alpha like the
 * other channels and do not clamp, so sums and products can leave 0..1; ToByte clamps when a
 * channel becomes a byte.
 */
#pragma once
// RGBA colour with float channels in 0..1.

#include <cstdint>

#include "platform/core/mathf.h"

namespace klonkaro {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBBAA
  static constexpr Color FromHex(uint32_t rgba) {
    // Each byte is shifted down, masked and divided by 255: 0xFF8000FF gives r 1, g 128/255 (about
    // 0.502), b 0 and a 1.
    return {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f,
            (rgba & 0xff) / 255.0f};
  }
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static Color Lerp(const Color& x, const Color& y, float t) {
    // Without the clamp, a factor outside 0..1 would extrapolate beyond x or y.
    t = mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Channel as a byte, rounded and clamped.
  static uint8_t ToByte(float v) { return static_cast<uint8_t>(mathf::Clamp01(v) * 255.0f + 0.5f); }
};

}  // namespace klonkaro
