/*
 * Provides a two-float value type with component arithmetic, lengths and interpolation. The
 * operators build new values; the compound assignments alone change their object, each by storing
 * the result of the matching binary operator.
 */
#pragma once

#include <cmath>

#include "platform/core/mathf.h"

namespace klonkaro {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // A zero divisor gives infinities or NaN, so normalized tests the length before it divides.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float s) { return *this = *this * s; }
  // Compares exactly, with no tolerance for rounding.
  constexpr bool operator==(const Vector2&) const = default;

  // Avoids the square root, so distance tests can compare it with a squared limit.
  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Zero for vectors of length 1e-5 or less, never NaN.
  Vector2 normalized() const {
    float m = magnitude();
    return m > mathf::kEpsilon ? *this / m : zero();
  }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * mathf::Clamp01(t); }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 ClampMagnitude(Vector2 v, float max) {
    float m = v.magnitude();
    // Scaling by max / m keeps the direction: (3, 4) with max 2.5 is halved to (1.5, 2). The m > 0
    // test stops a zero vector from dividing by zero when max is negative.
    return m > max && m > 0 ? v * (max / m) : v;
  }
};

// Allows the scalar on the left, which the member operator cannot accept.
constexpr Vector2 operator*(float s, Vector2 v) {
  return v * s;
}

}  // namespace klonkaro
