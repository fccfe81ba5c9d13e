/*
 * Value type for a point, direction or scale in three floats, with the arithmetic and geometry
 * helpers built on it. Operations return new values, apart from the compound assignments, which
 * write the result back to the left side. The longer helpers reduce to Dot, Cross and magnitude.
 * Those that divide by a length check for tiny or zero vectors first, while operator/ divides
 * without a check.
 */
#pragma once
// Y is up; the play happens on the x-z plane. Left-handed, as the content is authored.

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/mathf_portable.h"
#include "platform/core/vector2.h"

namespace klonkaro {

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can stand wherever a Vector3 is expected. Its y becomes height, not
  // depth: (3, 4) gives (3, 4, 0), so a ground position has to be built by component.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  Vector3& operator/=(float s) { return *this = *this / s; }
  // Compares exactly, with no tolerance, and a vector holding a NaN is not equal even to itself.
  constexpr bool operator==(const Vector3&) const = default;
  // Explicit because z is lost.
  constexpr explicit operator Vector2() const { return {x, y}; }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Zero for vectors of length 1e-5 or less, never NaN.
  Vector3 normalized() const {
    float m = magnitude();
    return m > mathf::kEpsilon ? *this / m : zero();
  }
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The argument order sets the sign: Cross(right, up) is forward and Cross(up, right) is back.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * mathf::Clamp01(t); }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    float sq = onNormal.sqrMagnitude();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (2, 0, 0) gives 6
    // / 4 = 1.5, so (3, 0, 0). A near-zero onNormal gives zero, and ProjectOnPlane then returns v
    // unchanged.
    return sq < 1e-12f ? zero() : onNormal * (Dot(v, onNormal) / sq);
  }
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) { return v - Project(v, normal); }
  static Vector3 ClampMagnitude(Vector3 v, float max) {
    float m = v.magnitude();
    // (3, 4, 0) with max 2 has length 5 and is scaled by 0.4 to (1.2, 1.6, 0). The m > 0 test
    // keeps a zero vector from being divided by its length when max is negative.
    return m > max && m > 0 ? v * (max / m) : v;
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Returning target itself makes the last step land exactly: from 0 to 10 with maxDelta 3 the
    // steps are 3, 6, 9, 10.
    return m <= maxDelta || m == 0.0f ? target : current + d / m * maxDelta;
  }
  // Unsigned angle in degrees; 0 when either vector is zero.
  static float Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1 or -1, where the arc cosine is undefined, hence
    // the clamp.
    return mathf::Acos(mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * mathf::kRad2Deg;
  }
  // Signed angle from a to b around axis, in degrees.
  static float SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
    float angle = Angle(a, b);
    // The axis only picks the sign; the size is the full angle between a and b, not their angle as
    // seen along the axis. Around up, forward to right is 90 and right to forward is -90.
    return Dot(axis, Cross(a, b)) < 0 ? -angle : angle;
  }
};

constexpr Vector3 operator*(float s, Vector3 v) {
  return v * s;
}

}  // namespace klonkaro
