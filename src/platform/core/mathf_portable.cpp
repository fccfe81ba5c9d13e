#include "platform/core/mathf_portable.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/core/mathf_c_names.h"

// Everything below is double arithmetic, square roots and exact operations (nearbyint, frexp,
// ldexp, fmod), all rounded the same way by every IEEE machine as long as no multiply-add is fused
// (the build passes -ffp-contract=off).

namespace klonkaro::mathf {
namespace {

constexpr double kPio2 = 1.57079632679489661923;
// pi/2 split so that k * kPio2Hi is exact for the multiples a float argument needs.
constexpr double kPio2Hi = 1.57079632673412561417e+00;
constexpr double kPio2Lo = 6.07710050650619224932e-11;
constexpr double kPiD = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kSqrtHalf = 0.70710678118654752440;
constexpr double kLogFloatMax = 88.72283905206835;  // beyond it e^x is no float
// Beyond this the two-part reduction loses bits; a float this large is no angle anyway.
constexpr double kReduceLimit = 1 << 20;

float NaN() {
  return std::numeric_limits<float>::quiet_NaN();
}

// Series coefficients, folded by the compiler (its arithmetic is IEEE too): c[k] = sign^k / d(k).
template <int N, class Denominator>
constexpr std::array<double, N> Coefficients(double sign, Denominator d) {
  std::array<double, N> c{};
  double s = 1;
  for (int k = 0; k < N; ++k, s *= sign) c[k] = s / d(k);
  return c;
}
constexpr double Factorial(int n) {
  return n <= 1 ? 1.0 : n * Factorial(n - 1);
}
// Each series stops where its next term is below 1e-11 of the result on its reduced range: far
// past float precision, so the one rounding to float decides the result.
constexpr auto kSin = Coefficients<6>(-1, [](int k) { return Factorial(2 * k + 1); });
constexpr auto kCos = Coefficients<7>(-1, [](int k) { return Factorial(2 * k); });
constexpr auto kExp = Coefficients<11>(1, [](int k) { return Factorial(k); });
constexpr auto kAtan = Coefficients<7>(-1, [](int k) { return 2.0 * k + 1; });
constexpr auto kAtanh = Coefficients<8>(1, [](int k) { return 2.0 * k + 1; });

template <size_t N>
double Horner(const std::array<double, N>& c, double x) {
  double p = c[N - 1];
  for (size_t k = N - 1; k-- > 0;) p = c[k] + x * p;
  return p;
}

// sin and cos of r in -pi/4..pi/4 by their series.
double SinSeries(double r) {
  return r * Horner(kSin, r * r);
}
double CosSeries(double r) {
  return Horner(kCos, r * r);
}

// x = r + quadrant * pi/2 with r in -pi/4..pi/4.
double Reduce(double x, int& quadrant) {
  if (std::fabs(x) > kReduceLimit) x = std::fmod(x, 4 * kPio2);
  const double k = std::nearbyint(x * (1 / kPio2));
  quadrant = static_cast<int>(static_cast<long long>(k) & 3);
  return (x - k * kPio2Hi) - k * kPio2Lo;
}

// atan of any double: two argument halvings, atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))), bring
// |t| <= 1 under tan(pi/16), where the series converges fast.
double AtanD(double t) {
  const bool negative = std::signbit(t);
  t = std::fabs(t);
  const bool inverted = t > 1;
  if (inverted) t = 1 / t;
  t = t / (1 + std::sqrt(1 + t * t));
  t = t / (1 + std::sqrt(1 + t * t));
  double a = 4 * t * Horner(kAtan, t * t);
  if (inverted) a = kPio2 - a;
  return negative ? -a : a;
}

// Natural log of a finite x > 0: x = m 2^e with m near 1, log m = 2 atanh((m - 1) / (m + 1)).
double LogD(double x) {
  int e;
  double m = std::frexp(x, &e);
  if (m < kSqrtHalf) {
    m *= 2;
    --e;
  }
  const double s = (m - 1) / (m + 1);
  return e * kLn2Hi + (e * kLn2Lo + 2 * s * Horner(kAtanh, s * s));
}

// e^x for |x| below the double range: x = r + k ln 2 with |r| <= ln 2 / 2.
double ExpD(double x) {
  const double k = std::nearbyint(x * (1 / kLn2));
  const double r = (x - k * kLn2Hi) - k * kLn2Lo;
  return std::ldexp(Horner(kExp, r), static_cast<int>(k));
}

// e^x rounded to float, with float's overflow and underflow.
float ExpToFloat(double x) {
  if (x > kLogFloatMax) return std::numeric_limits<float>::infinity();
  if (x < -104) return 0.0f;
  return static_cast<float>(ExpD(x));
}

bool IsInteger(float v) {
  return std::floor(v) == v;
}
bool IsOddInteger(float v) {
  return IsInteger(v) && std::fabs(v) < 16777216.0f && std::fmod(v, 2.0f) != 0;
}

}  // namespace

float Sin(float radians) {
  if (std::fabs(radians) < 0x1p-12f) return radians;  // x - x^3/6 rounds to x, signed zero kept
  if (!std::isfinite(radians)) return NaN();
  int quadrant;
  const double r = Reduce(radians, quadrant);
  const double v = quadrant & 1 ? CosSeries(r) : SinSeries(r);
  return static_cast<float>(quadrant & 2 ? -v : v);
}

float Cos(float radians) {
  if (!std::isfinite(radians)) return NaN();
  int quadrant;
  const double r = Reduce(radians, quadrant);
  const double v = quadrant & 1 ? SinSeries(r) : CosSeries(r);
  return static_cast<float>(quadrant == 1 || quadrant == 2 ? -v : v);
}

float Tan(float radians) {
  if (std::fabs(radians) < 0x1p-12f) return radians;
  if (!std::isfinite(radians)) return NaN();
  int quadrant;
  const double r = Reduce(radians, quadrant);
  const double s = SinSeries(r), c = CosSeries(r);
  return static_cast<float>(quadrant & 1 ? -c / s : s / c);
}

float Asin(float v) {
  if (std::isnan(v)) return v;
  const double d = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(v)));
  if (d == 0) return v;                                                // signed zero kept
  return static_cast<float>(AtanD(d / std::sqrt((1 - d) * (1 + d))));  // +-1 gives +-pi/2
}

float Acos(float v) {
  if (std::isnan(v)) return v;
  const double d = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(v)));
  return static_cast<float>(2 * AtanD(std::sqrt((1 - d) / (1 + d))));  // -1 gives pi
}

float Atan(float v) {
  if (std::isnan(v)) return v;
  return static_cast<float>(AtanD(v));
}

float Atan2(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  double a;
  if (std::isinf(x) && std::isinf(y))
    a = kPio2 / 2;
  else if (y == 0)
    a = 0;
  else if (x == 0)
    a = kPio2;
  else
    a = AtanD(std::fabs(static_cast<double>(y)) / std::fabs(static_cast<double>(x)));
  if (std::signbit(x)) a = kPiD - a;
  return static_cast<float>(std::copysign(a, static_cast<double>(y)));
}

float Exp(float v) {
  if (std::isnan(v)) return v;
  return ExpToFloat(v);
}

float Log(float v) {
  if (std::isnan(v) || v < 0) return NaN();
  if (v == 0) return -std::numeric_limits<float>::infinity();
  if (std::isinf(v)) return v;
  return static_cast<float>(LogD(v));
}

float Pow(float base, float exponent) {
  if (exponent == 0 || base == 1) return 1;
  if (std::isnan(base) || std::isnan(exponent)) return NaN();
  const float magnitude = std::fabs(base);
  if (std::isinf(exponent)) {
    if (magnitude == 1) return 1;
    return (magnitude > 1) == (exponent > 0) ? std::numeric_limits<float>::infinity() : 0.0f;
  }
  if (base < 0 && !IsInteger(exponent)) return NaN();
  const bool negative = std::signbit(base) && IsOddInteger(exponent);
  float r;
  if (magnitude == 0)
    r = exponent < 0 ? std::numeric_limits<float>::infinity() : 0.0f;
  else if (std::isinf(magnitude))
    r = exponent < 0 ? 0.0f : std::numeric_limits<float>::infinity();
  else
    r = ExpToFloat(exponent * LogD(magnitude));
  return negative ? -r : r;
}

}  // namespace klonkaro::mathf

// The physics library's calls, renamed by mathf_c_names.h.
extern "C" {
float klonkaro_sinf(float x) {
  return klonkaro::mathf::Sin(x);
}
float klonkaro_cosf(float x) {
  return klonkaro::mathf::Cos(x);
}
float klonkaro_tanf(float x) {
  return klonkaro::mathf::Tan(x);
}
float klonkaro_asinf(float x) {
  return klonkaro::mathf::Asin(x);
}
float klonkaro_acosf(float x) {
  return klonkaro::mathf::Acos(x);
}
float klonkaro_atanf(float x) {
  return klonkaro::mathf::Atan(x);
}
float klonkaro_atan2f(float y, float x) {
  return klonkaro::mathf::Atan2(y, x);
}
float klonkaro_expf(float x) {
  return klonkaro::mathf::Exp(x);
}
float klonkaro_logf(float x) {
  return klonkaro::mathf::Log(x);
}
float klonkaro_powf(float x, float y) {
  return klonkaro::mathf::Pow(x, y);
}
}
