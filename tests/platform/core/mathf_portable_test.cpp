/*
 * Compares the mathf functions with the C library in two ways. The first test sweeps each function
 * over a range of arguments and measures the distance in ulps, the steps between neighbouring
 * floats, from the double result rounded to float. The second lists single arguments with exact
 * answers, where an ulp distance says nothing useful: NaN, infinities, signed zeros and values
 * outside a function's domain.
 */
#include "platform/core/mathf_portable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace klonkaro {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Floats in order as integers: the distance between two of them in ulps.
int64_t Ordered(float v) {
  // The bits of a float sort by magnitude with the sign on top, so the magnitude is negated for
  // negative values. Both zeros map to 0, which means this measure cannot tell -0 from +0; the
  // edge test checks signs itself.
  int32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits < 0 ? -static_cast<int64_t>(bits & 0x7fffffff) : bits;
}
// Neighbouring floats are 1 apart, also across zero: the smallest negative and the smallest
// positive value are 2 apart. The subtraction needs 64 bits, as two large floats of opposite sign
// are further apart than an int32 can hold.
int64_t UlpsApart(float a, float b) {
  return std::llabs(Ordered(a) - Ordered(b));
}

// Arguments spread over the range a game feeds each function, with the awkward points included.
std::vector<float> Sweep(float lo, float hi, int count) {
  // Gives count + 1 values with both ends included. The symmetric ranges below use odd counts, so
  // they step over zero itself, which the edge test covers.
  std::vector<float> values;
  for (int i = 0; i <= count; ++i) values.push_back(lo + (hi - lo) * static_cast<float>(i) / count);
  return values;
}

// Against the C library's double function rounded to float: within an ulp everywhere.
TEST(MathfPortableTest, EveryFunctionIsWithinAnUlpOfTheTrueValue) {
  struct Case {
    const char* name;
    std::function<float(float)> ours;
    // Filled with lambdas because std::sin and its kin are overloaded, and a bare name would not
    // tell which overload is meant.
    std::function<double(double)> reference;
    std::vector<float> arguments;
  };
  const float pi = 3.14159265f;
  // The ranges keep the reference a finite float: tan stops short of pi/2, log starts above 0, and
  // exp from -87 to 88 neither underflows nor overflows.
  const Case cases[] = {
      {"sin", mathf::Sin, [](double x) { return std::sin(x); }, Sweep(-40 * pi, 40 * pi, 20011)},
      {"cos", mathf::Cos, [](double x) { return std::cos(x); }, Sweep(-40 * pi, 40 * pi, 20011)},
      {"tan", mathf::Tan, [](double x) { return std::tan(x); }, Sweep(-1.5f, 1.5f, 5003)},
      {"asin", mathf::Asin, [](double x) { return std::asin(x); }, Sweep(-1, 1, 10007)},
      {"acos", mathf::Acos, [](double x) { return std::acos(x); }, Sweep(-1, 1, 10007)},
      {"atan", mathf::Atan, [](double x) { return std::atan(x); }, Sweep(-50, 50, 10007)},
      {"exp", mathf::Exp, [](double x) { return std::exp(x); }, Sweep(-87, 88, 10007)},
      {"log", mathf::Log, [](double x) { return std::log(x); }, Sweep(1e-6f, 1000, 10007)},
  };
  for (const Case& c : cases) {
    int64_t worst = 0;
    float worstAt = 0;
    for (float x : c.arguments) {
      const int64_t apart = UlpsApart(c.ours(x), static_cast<float>(c.reference(x)));
      // Keeps the argument along with the distance, so a failure names the worst point.
      if (apart > worst) worst = apart, worstAt = x;
    }
    EXPECT_LE(worst, 1) << c.name << " at " << worstAt;
  }
  int64_t worst = 0;
  // Bases are positive, because a negative one with a fractional exponent gives NaN. The extremes
  // still fit a float: 0.001 to the power -12 is about 1e36.
  for (float base : Sweep(0.001f, 20, 211))
    for (float exponent : Sweep(-12, 12, 97))
      worst = std::max(worst, UlpsApart(mathf::Pow(base, exponent),
                                        static_cast<float>(std::pow(double{base}, double{exponent}))));
  EXPECT_LE(worst, 1) << "pow";
  // Both signs of y and x, so the four quadrants are covered.
  for (float y : Sweep(-5, 5, 101))
    for (float x : Sweep(-5, 5, 103))
      worst = std::max(worst,
                       UlpsApart(mathf::Atan2(y, x), static_cast<float>(std::atan2(double{y}, double{x}))));
  EXPECT_LE(worst, 1) << "atan2";
}

// The C library's answers where the series do not reach: signs of zero, infinities, NaN, domains.
TEST(MathfPortableTest, EdgesAnswerAsTheCLibraryDoes) {
  struct Case {
    std::string what;
    float got, expected;
  };
  const float pi = 3.14159265f, halfPi = 1.57079633f;
  // Asin and Acos clamp arguments past 1 or -1, while a NaN argument still comes out as NaN; Log
  // and Pow give NaN outside their domain. The huge angle has no expected sine, so its row turns a
  // range check into 1 or 0.
  const Case cases[] = {
      {"sin -0", mathf::Sin(-0.0f), -0.0f},
      {"sin inf", mathf::Sin(kInf), kNaN},
      {"cos nan", mathf::Cos(kNaN), kNaN},
      {"cos 0", mathf::Cos(0), 1},
      {"sin of a huge angle stays in range", std::fabs(mathf::Sin(3e9f)) <= 1 ? 1.0f : 0.0f, 1},
      {"asin 1", mathf::Asin(1), halfPi},
      {"asin -0", mathf::Asin(-0.0f), -0.0f},
      {"asin past -1 is clamped", mathf::Asin(-1.0001f), -halfPi},
      {"acos -1", mathf::Acos(-1), pi},
      {"acos past 1 is clamped", mathf::Acos(1.5f), 0},
      {"acos nan", mathf::Acos(kNaN), kNaN},
      {"atan inf", mathf::Atan(kInf), halfPi},
      {"atan2 +0 -0", mathf::Atan2(0.0f, -0.0f), pi},
      {"atan2 -0 -0", mathf::Atan2(-0.0f, -0.0f), -pi},
      {"atan2 -0 +0", mathf::Atan2(-0.0f, 0.0f), -0.0f},
      {"atan2 1 0", mathf::Atan2(1, 0), halfPi},
      {"atan2 -1 -inf", mathf::Atan2(-1, -kInf), -pi},
      {"atan2 inf -inf", mathf::Atan2(kInf, -kInf), 2.35619449f},
      {"exp overflow", mathf::Exp(100), kInf},
      {"exp underflow", mathf::Exp(-200), 0},
      {"exp -inf", mathf::Exp(-kInf), 0},
      {"log 0", mathf::Log(0), -kInf},
      {"log -1", mathf::Log(-1), kNaN},
      {"log inf", mathf::Log(kInf), kInf},
      {"pow x^0", mathf::Pow(kNaN, 0), 1},
      {"pow 1^y", mathf::Pow(1, kNaN), 1},
      {"pow odd power of a negative", mathf::Pow(-2, 3), -8},
      {"pow even power of a negative", mathf::Pow(-2, 2), 4},
      {"pow fraction of a negative", mathf::Pow(-2, 0.5f), kNaN},
      {"pow -0^-1", mathf::Pow(-0.0f, -1), -kInf},
      {"pow 0^2", mathf::Pow(0, 2), 0},
      {"pow 0.5^inf", mathf::Pow(0.5f, kInf), 0},
      {"pow 2^-inf", mathf::Pow(2, -kInf), 0},
      {"pow -1^inf", mathf::Pow(-1, kInf), 1},
      {"pow inf^-1", mathf::Pow(kInf, -1), 0},
      {"pow overflow", mathf::Pow(10, 50), kInf},
      {"pow exact square", mathf::Pow(3, 2), 9},
  };
  for (const Case& c : cases) {
    // NaN compares unequal to itself, so it needs its own check.
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(c.got)) << c.what << ": " << c.got;
    } else {
      EXPECT_EQ(c.got, c.expected) << c.what;
      // -0 equals +0 in the comparison above, so the sign is checked apart from the value.
      EXPECT_EQ(std::signbit(c.got), std::signbit(c.expected)) << c.what;
    }
  }
}

}  // namespace
}  // namespace klonkaro
