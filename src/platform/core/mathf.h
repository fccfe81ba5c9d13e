/*
 * Supplies stateless inline helpers for clamping, interpolation, angles, wrapping and rounding.
 * The clamps carry the others: Lerp, InverseLerp and LerpAngle limit their factor through Clamp01,
 * and PingPong folds the result of Repeat.
 */
#pragma once
// Scalar helpers with the usual game-engine meanings (angles in degrees, clamped interpolation).

#include <algorithm>
#include <cmath>

namespace klonkaro::mathf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

inline float Clamp(float v, float lo, float hi) {
  return std::max(lo, std::min(hi, v));
}
inline float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
inline int Clamp(int v, int lo, int hi) {
  return std::max(lo, std::min(hi, v));
}
// Interpolation factor clamped to 0..1.
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
  // Equal ends would divide by zero, so they give 0. Reversed ends work: a = 10, b = 0, v = 4
  // gives -6 / -10 = 0.6.
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself avoids overshooting it on the last step.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
// Shortest signed difference between two angles in degrees, in -180..180.
inline float DeltaAngle(float current, float target) {
  // fmod leaves d strictly within -360..360, so one correction is enough: 350 to 10 gives -340,
  // then 20.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}
inline float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}
inline bool Approximately(float a, float b) {
  // The tolerance is relative above magnitude 8 and a fixed 8e-6 below it, so values near zero can
  // still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}
inline float Repeat(float t, float length) {
  // floor wraps negatives upward: t = -1 with length 3 gives -1 + 3 = 2. The clamp absorbs
  // rounding at the ends.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
  return length - std::fabs(t - length);
}
inline int RoundToInt(float v) {
  return static_cast<int>(std::nearbyint(v));
}  // half to even
inline int FloorToInt(float v) {
  return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
  return static_cast<int>(std::ceil(v));
}

}  // namespace klonkaro::mathf
