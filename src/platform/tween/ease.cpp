/*
 * Computes eased progress from linear progress, one formula per curve. Evaluate clamps its input
 * and then picks the curve, leaving the bounce and elastic shapes to helpers. InOut curves play
 * the In shape at half size up to 0.5 and the Out shape after it, so the halves meet at 0.5.
 */
#include "platform/tween/ease.h"

#include "platform/core/mathf.h"
#include "platform/core/mathf_portable.h"

namespace klonkaro {
namespace {

// How far the Back curves overshoot: with this value InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;

// Four parabolas of the same steepness, each shifted to its own centre and raised. Because d * d
// equals n, the arcs meet at 1: the first ends at n / (d * d) = 1, the second at 0.25 + 0.75.
// Changing one constant alone breaks the joins.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

float OutElastic(float t) {
  // The formula misses 1 at the end by about 0.0005, so the ends are returned exactly.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  constexpr float c = 2 * mathf::kPi / 3;
  return mathf::Pow(2.0f, -10 * t) * mathf::Sin((t * 10 - 0.75f) * c) + 1;
}

float InElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  constexpr float c = 2 * mathf::kPi / 3;
  return -mathf::Pow(2.0f, 10 * t - 10) * mathf::Sin((t * 10 - 10.75f) * c);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = mathf::Clamp01(t);
  const float pi = mathf::kPi;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - mathf::Cos(t * pi / 2);
    case Ease::OutSine:
      return mathf::Sin(t * pi / 2);
    case Ease::InOutSine:
      return -(mathf::Cos(pi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - mathf::Pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - mathf::Pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - mathf::Pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - mathf::Pow(1 - t, 4.0f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - mathf::Pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InExpo:
      // 2^-10 is not 0, so without this case the curve would start at about 0.001.
      return t == 0 ? 0 : mathf::Pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - mathf::Pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? mathf::Pow(2.0f, 20 * t - 10) / 2 : (2 - mathf::Pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 + (kBack + 1) * mathf::Pow(t - 1, 3.0f) + kBack * mathf::Pow(t - 1, 2.0f);
    case Ease::InOutBack: {
      constexpr float c = kBack * 1.525f;
      return t < 0.5f ? (mathf::Pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                      : (mathf::Pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      return t < 0.5f ? InElastic(2 * t) / 2 : 0.5f + OutElastic(2 * t - 1) / 2;
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // At t = 0.25, OutBounce(0.5) is 0.765625, giving (1 - 0.765625) / 2, about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

}  // namespace klonkaro
