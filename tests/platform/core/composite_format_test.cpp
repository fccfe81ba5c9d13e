#include "platform/core/composite_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace klonkaro {
namespace {

struct Case {
  std::string text;
  std::vector<FormatArg> args;
  std::string expected;
};

void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(CompositeFormat::Format(c.text, c.args), c.expected) << "template: " << c.text;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CompositeFormatTest, Integers) {
  ExpectAll({
      {"{0}", {42}, "42"},
      {"{0}", {-7}, "-7"},
      {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
      {"{0:D2}", {5}, "05"},
      {"{0:D3}", {7}, "007"},
      {"{0:D3}", {-5}, "-005"},
      {"{0:D2}", {1234}, "1234"},
      {"{0:d2}", {3}, "03"},
      {"{0:D}", {12}, "12"},
      {"{0:D1}:{1:D2}:{2:D2}", {7, 5, 9}, "7:05:09"},
      {"{0:D1}:{1:D2}:{2:D2}", {123, 0, 59}, "123:00:59"},
      {"{0:X2}", {255}, "FF"},
      {"{0:X2}", {10}, "0A"},
      {"{0:X2}", {168}, "A8"},
      {"{0:x2}", {171}, "ab"},
      {"{0:X}", {0}, "0"},
      {"{0:X2}", {-1}, "FFFFFFFF"},
      {"{0:X}", {std::int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
      {"{0:X4}", {std::uint8_t{0x1F}}, "001F"},
      {"{0:N0}", {1234567}, "1,234,567"},
      {"{0:N0}", {-1234567}, "-1,234,567"},
      {"{0:N0}", {999}, "999"},
      {"{0:N0}", {1000}, "1,000"},
      {"{0:N0}", {0}, "0"},
      {"{0:N0}", {std::numeric_limits<std::int32_t>::min()}, "-2,147,483,648"},
      {"{0:N}", {1234}, "1,234.00"},
      {"{0:N1}", {std::int64_t{1234567890123}}, "1,234,567,890,123.0"},
      {"{0:F1}", {5}, "5.0"},
      {"{0:F0}", {5}, "5"},
      {"{0:F}", {-3}, "-3.00"},
      {"{0:0}%", {42}, "42%"},
      {"{0:00}", {5}, "05"},
      {"{0:0.0}", {-5}, "-5.0"},
  });
}

// F and N round the exact binary value, ties to even.
TEST(CompositeFormatTest, FixedAndNumberRoundTheExactValue) {
  ExpectAll({
      {"{0:F0}", {0.5}, "0"},
      {"{0:F0}", {1.5}, "2"},
      {"{0:F0}", {2.5}, "2"},
      {"{0:F0}", {3.5}, "4"},
      {"{0:F0}", {-2.5}, "-2"},
      {"{0:F1}", {0.05}, "0.1"},  // the double is a little above 0.05
      {"{0:F1}", {0.15}, "0.1"},  // ... and a little below 0.15
      {"{0:F1}", {0.25}, "0.2"},
      {"{0:F1}", {0.35}, "0.3"},
      {"{0:F2}", {0.125}, "0.12"},
      {"{0:F2}", {0.375}, "0.38"},
      {"{0:F2}", {1.005}, "1.00"},
      {"{0:F2}", {2.675}, "2.67"},
      {"{0:F1}", {99.95}, "100.0"},
      {"{0:F3}", {12.3456}, "12.346"},
      {"{0:F}", {1.5}, "1.50"},
      {"{0:F2}", {1e21}, "1000000000000000000000.00"},
      {"{0:F2}", {2.35f}, "2.35"},
      {"{0:F1}", {0.1f}, "0.1"},
      {"{0:F1}", {2.25}, "2.2"},
      {"{0:N0}", {1234567.5}, "1,234,568"},
      {"{0:N0}", {1234566.5}, "1,234,566"},
      {"{0:N2}", {1234.567}, "1,234.57"},
      {"{0:N1}", {-9876543.21}, "-9,876,543.2"},
      {"{0:N0}", {999.5}, "1,000"},
      {"{0:N0}", {0.5}, "0"},
  });
}

// Custom patterns take 15 (double) or 7 (float) significant digits, then round half away from zero.
TEST(CompositeFormatTest, CustomZerosRoundHalfAwayFromZero) {
  ExpectAll({
      {"{0:0}", {2.5}, "3"},
      {"{0:0}", {0.5}, "1"},
      {"{0:0}", {1.5}, "2"},
      {"{0:0}", {-0.5}, "-1"},
      {"{0:0}", {99.4}, "99"},
      {"{0:0}", {1234.5}, "1235"},
      {"{0:0}", {0.0}, "0"},
      {"{0:0}", {0.49999999999999994}, "1"},  // 15 digits give 0.500000000000000 first
      {"{0:0}", {0.4999999701976776}, "0"},
      {"{0:0}", {0.49999997f}, "1"},  // the same value as a float: 7 digits give 0.5000000
      {"{0:0}%", {66.666667f}, "67%"},
      {"{0:0}", {12.5f}, "13"},
      {"{0:0.0}", {2.25}, "2.3"},
      {"{0:0.0}", {9.96}, "10.0"},
      {"{0:0.0}", {0.004}, "0.0"},
      {"{0:00}", {5.0}, "05"},
      {"{0:000.00}", {3.14159}, "003.14"},
  });
}

TEST(CompositeFormatTest, ShortestRoundTripByDefault) {
  ExpectAll({
      {"{0}", {0.1}, "0.1"},
      {"{0}", {1.0}, "1"},
      {"{0}", {-60.0}, "-60"},
      {"{0}", {123.456}, "123.456"},
      {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
      {"{0}", {1e15}, "1000000000000000"},
      {"{0}", {1e16}, "10000000000000000"},
      {"{0}", {1e17}, "1E+17"},
      {"{0}", {1.5e300}, "1.5E+300"},
      {"{0}", {std::numeric_limits<double>::max()}, "1.7976931348623157E+308"},
      {"{0}", {std::numeric_limits<double>::denorm_min()}, "5E-324"},
      {"{0}", {0.0001}, "0.0001"},
      {"{0}", {0.00012345}, "0.00012345"},
      {"{0}", {1e-5}, "1E-05"},
      {"{0}", {0.1f}, "0.1"},
      {"{0}", {1.0f / 3.0f}, "0.33333334"},
      {"{0}", {1e8f}, "100000000"},
      {"{0}", {1e9f}, "1E+09"},
      {"{0}", {16777216.0f}, "16777216"},
      {"{0}", {std::numeric_limits<float>::max()}, "3.4028235E+38"},
      {"{0}", {1e-5f}, "1E-05"},
  });
}

TEST(CompositeFormatTest, SignedZeroNaNAndInfinity) {
  ExpectAll({
      {"{0}", {0.0}, "0"},
      {"{0}", {-0.0}, "-0"},
      {"{0:F1}", {-0.0}, "-0.0"},
      {"{0:F2}", {-0.001}, "-0.00"},
      {"{0:F2}", {0.0}, "0.00"},
      {"{0:0}", {-0.4}, "-0"},
      {"{0:N0}", {-0.4}, "-0"},
      {"{0}", {kNaN}, "NaN"},
      {"{0:F2}", {kNaN}, "NaN"},
      {"{0:0}%", {static_cast<float>(kNaN)}, "NaN%"},
      {"{0}", {kInf}, "Infinity"},
      {"{0:N0}", {kInf}, "Infinity"},
      {"{0:0}", {-kInf}, "-Infinity"},
  });
}

TEST(CompositeFormatTest, StringsAlignmentAndBraces) {
  ExpectAll({
      {"Hi {0}!", {std::string("Ann")}, "Hi Ann!"},
      {"{0:D2}", {"abc"}, "abc"},  // strings ignore the format
      {"{0} has {1:N0} coins", {"Ann", 12345}, "Ann has 12,345 coins"},
      {"{1} {0} {1}", {"a", "b"}, "b a b"},
      {"no items", {}, "no items"},
      {"[{0,5}]", {42}, "[   42]"},
      {"[{0,-5}]", {42}, "[42   ]"},
      {"[{0,6:F2}]", {3.14159}, "[  3.14]"},
      {"[{0 , -3 :D2}]", {7}, "[07 ]"},
      {"[{0,2}]", {"hello"}, "[hello]"},
      {"[{0,3}]", {"\xC3\xA9"}, "[  \xC3\xA9]"},  // width counts code points
      {"{{0}}", {1}, "{0}"},
      {"{{{0}}}", {5}, "{5}"},
      {"a}}b{{", {}, "a}b{"},
      {"100%", {}, "100%"},
  });
}

TEST(CompositeFormatTest, MalformedTemplatesComeBackAsTheyAre) {
  const std::vector<std::string> malformed = {
      "{0",      "{0:D2",  "{",         "}",         "x}y",    "{a}",           "{1}",      "{0} {5}",
      "{0:Q}",   "{0:E2}", "{-1}",      "{0,}",      "{0,x}",  "{ 0}",          "{0:F100}", "{0:0.#}",
      "{0:D2x}", "{0:{}}", "{9999999}", "{0,99999}", "{0:G2}", "ok {0} then }", "{0:0.}",   "{0:.0}",
  };
  for (const std::string& text : malformed) EXPECT_EQ(CompositeFormat::Format(text, 1), text);
  EXPECT_EQ(CompositeFormat::Format("{0:D2}", 1.5), "{0:D2}");
  EXPECT_EQ(CompositeFormat::Format("{0:X2}", 2.0f), "{0:X2}");
  EXPECT_EQ(CompositeFormat::Format("{0} and {1}", 1), "{0} and {1}");
}

}  // namespace
}  // namespace klonkaro
