/*
 * Stores a rotation as four floats and composes, applies, inverts, measures and blends rotations.
 * Products act from right to left, which is why Euler writes its y turn first and its z turn last.
 * The interpolations end in normalized, so rounding does not pull their results off unit length.
 * RotateTowards turns a limit in degrees into a Slerp factor by way of Angle.
 */
#pragma once
// Unit quaternions with the usual engine conventions: Euler angles in degrees applied z, then x,
// then y; LookRotation points +z along the direction; a zero direction gives the identity.

#include <cmath>

#include "platform/core/mathf_portable.h"
#include "platform/core/vector3.h"

namespace klonkaro {

struct Quaternion {
  // The defaults spell the identity, so a default-constructed value leaves vectors unrotated.
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // Compares components exactly, so q and -q differ here although they rotate alike; Angle treats
  // them as equal.
  constexpr bool operator==(const Quaternion&) const = default;

  constexpr Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Requires a unit quaternion; another length would distort the result.
  Vector3 operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }

  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  Quaternion normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // Dividing by a length near zero would give huge or NaN components.
    return m > mathf::kEpsilon ? Quaternion{x / m, y / m, z / m, w / m} : identity();
  }
  bool isFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
  }

  // The conjugate is the inverse only at unit length, since nothing is divided by the squared
  // length.
  static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    // A quaternion holds half the angle: 90 degrees about up gives h = 45 degrees in radians, so y
    // and w are both about 0.707.
    float h = degrees * mathf::kDeg2Rad * 0.5f;
    float s = mathf::Sin(h);
    return {n.x * s, n.y * s, n.z * s, mathf::Cos(h)};
  }
  static Quaternion Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  Vector3 eulerAngles() const;

  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(Dot(a, b));
    // Dot products within about 1e-6 of 1 count as no rotation, giving the exact 0 that
    // RotateTowards tests for. fmin keeps rounding from pushing the input of Acos past 1.
    return d > 1.0f - 1e-6f ? 0.0f : mathf::Acos(std::fmin(d, 1.0f)) * 2.0f * mathf::kRad2Deg;
  }
  // Normalised linear interpolation along the shorter arc; t clamped to 0..1.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, mathf::Clamp01(t));
  }
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    Quaternion r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                 a.w + (b.w * sign - a.w) * t};
    return r.normalized();
  }
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30 the factor is 1/3; fmin stops at the target once the
    // limit covers the angle.
    return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
  }
};

}  // namespace klonkaro
