/*
 * Builds rotations from directions, interpolates along the arc between two rotations, and reads
 * Euler angles back. The two direction builders normalise their inputs first, and FromToRotation
 * passes the opposite-direction case to AngleAxis. Slerp passes nearly equal rotations to
 * LerpUnclamped.
 */
#include "platform/core/quaternion.h"

namespace klonkaro {

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r == Vector3::zero()) {
    // Looking along the up axis: any perpendicular right will do.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f).normalized();
    r = Vector3::Cross(f, r).normalized();
  }
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch solves first for a component sure to be large: w when the trace is positive,
  // otherwise the one with the largest diagonal entry. This keeps the divisor s well away from
  // zero.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  float d = Vector3::Dot(a, b);
  // For opposite directions both the cross product and 1 + d vanish, so a half turn about an axis
  // perpendicular to a is used. If a lies along right, that cross product vanishes too and up
  // takes its place.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // With angle h between a and b, this is the wanted quaternion times 2 cos(h / 2), which
  // normalising removes. At 90 degrees, |c| = 1 and w = 1 become 0.707 each.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = mathf::Clamp01(t);
  Quaternion b = bIn;
  float cosTheta = Dot(a, b);
  // q and -q are the same rotation, so negating b selects the shorter arc.
  if (cosTheta < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // Close to 1, theta and its sine approach zero and the divisions below would break down.
  if (cosTheta > 0.9995f) return LerpUnclamped(a, b, t);
  float theta = mathf::Acos(cosTheta);
  float s = mathf::Sin(theta);
  float wa = mathf::Sin((1 - t) * theta) / s, wb = mathf::Sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .normalized();
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): rotation = Ry * Rx * Rz.
  float sinX = 2.0f * (w * x - y * z);
  float ex, ey, ez;
  // Near ex = +-90 the y and z turns share an axis and cannot be told apart, so ez is set to 0 and
  // ey takes the whole turn.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = mathf::Atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * mathf::kRad2Deg;
    ez = 0.0f;
  } else {
    ex = mathf::Asin(sinX) * mathf::kRad2Deg;
    ey = mathf::Atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * mathf::kRad2Deg;
    ez = mathf::Atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * mathf::kRad2Deg;
  }
  // Brings negative angles into the positive range: -90 becomes 270.
  auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace klonkaro
