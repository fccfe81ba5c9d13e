/*
 * Runs tables of template, arguments and expected text through CompositeFormat::Format. The tables
 * are split by the rule they pin down: integer formats, the two ways of rounding floats, special
 * values, then strings and escaped braces. The last test covers templates that cannot be
 * formatted, where the result is the input text unchanged.
 */
#include "platform/core/composite_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace klonkaro {
namespace {

// One row of a table; the position of a value in args is the index the template uses.
struct Case {
  std::string text;
  std::vector<FormatArg> args;
  std::string expected;
};

// The failure message carries the template, since the rows share one line of code and could not be
// told apart otherwise.
void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(CompositeFormat::Format(c.text, c.args), c.expected) << "template: " << c.text;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(CompositeFormatTest, Integers) {
  // D counts digits without the sign, so -5 with D3 gives -005, and it does not cut longer
  // numbers. X shows the two's complement at the argument's own width: -1 gives eight F digits as
  // an int and sixteen as an int64. N groups by thousands and shows two decimals when no count is
  // given. The minimum values matter because their magnitude does not fit the same signed type.
  ExpectAll({
      {"{0}", {42}, "42"},
      {"{0}", {-7}, "-7"},
      {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
      {"{0:D2}", {5}, "05"},
      {"{0:D3}", {7}, "007"},
      {"{0:D3}", {-5}, "-005"},
      {"{0:D2}", {1234}, "1234"},
      {"{0:D}", {12}, "12"},
      {"{0:D1}:{1:D2}:{2:D2}", {7, 5, 9}, "7:05:09"},
      {"{0:D1}:{1:D2}:{2:D2}", {123, 0, 59}, "123:00:59"},
      {"{0:X2}", {255}, "FF"},
      {"{0:X2}", {10}, "0A"},
      {"{0:X2}", {168}, "A8"},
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
  });
}

// F rounds the exact binary value, ties to even.
TEST(CompositeFormatTest, FixedRoundsTheExactValue) {
  // To-even applies where the float is an exact tie: 2.5 gives 2, 3.5 gives 4, 0.125 gives 0.12.
  // 2.675 is no tie, as the nearest float lies just below it, so it gives 2.67. 99.96 shows a
  // carry that adds a digit.
  ExpectAll({
      {"{0:F0}", {0.5f}, "0"},
      {"{0:F0}", {1.5f}, "2"},
      {"{0:F0}", {2.5f}, "2"},
      {"{0:F0}", {3.5f}, "4"},
      {"{0:F0}", {-2.5f}, "-2"},
      {"{0:F1}", {0.05f}, "0.1"},  // the float is a little above 0.05
      {"{0:F1}", {0.35f}, "0.3"},  // ... and a little below 0.35
      {"{0:F1}", {0.25f}, "0.2"},
      {"{0:F2}", {0.125f}, "0.12"},
      {"{0:F2}", {0.375f}, "0.38"},
      {"{0:F2}", {1.005f}, "1.00"},
      {"{0:F2}", {2.675f}, "2.67"},
      {"{0:F1}", {99.96f}, "100.0"},
      {"{0:F3}", {12.3456f}, "12.346"},
      {"{0:F}", {1.5f}, "1.50"},
      {"{0:F2}", {1e10f}, "10000000000.00"},
      {"{0:F2}", {2.35f}, "2.35"},
      {"{0:F1}", {0.1f}, "0.1"},
      {"{0:F1}%", {62.5f}, "62.5%"},
  });
}

// Patterns of zeros take 7 significant digits, then round half away from zero.
TEST(CompositeFormatTest, ZerosRoundHalfAwayFromZero) {
  // 2.5 gives 3 here but 2 with F0, so the two paths cannot share their rounding. The zeros set
  // the least number of digits: 5 becomes 05 with two, while 1e9 keeps its ten digits with three.
  ExpectAll({
      {"{0:0}", {2.5f}, "3"},
      {"{0:0}", {0.5f}, "1"},
      {"{0:0}", {1.5f}, "2"},
      {"{0:0}", {-0.5f}, "-1"},
      {"{0:0}", {99.4f}, "99"},
      {"{0:0}", {1234.5f}, "1235"},
      {"{0:0}", {99.5f}, "100"},
      {"{0:0}", {0.0f}, "0"},
      {"{0:0}", {0.004f}, "0"},
      {"{0:0}", {0.49999997f}, "1"},  // 7 digits give 0.5000000 first
      {"{0:0}%", {66.666667f}, "67%"},
      {"{0:0}", {12.5f}, "13"},
      {"{0:00}", {5.0f}, "05"},
      {"{0:000}", {1e9f}, "1000000000"},
  });
}

TEST(CompositeFormatTest, SignedZeroNaNAndInfinity) {
  // The sign survives when the digits round to zero, so -0.001 with F2 gives -0.00. NaN and the
  // infinities ignore the format, but literal text after the item stays.
  ExpectAll({
      {"{0:F1}", {-0.0f}, "-0.0"},
      {"{0:F2}", {-0.001f}, "-0.00"},
      {"{0:F2}", {0.0f}, "0.00"},
      {"{0:0}", {-0.4f}, "-0"},
      {"{0:F2}", {kNaN}, "NaN"},
      {"{0:0}%", {kNaN}, "NaN%"},
      {"{0:F0}", {kInf}, "Infinity"},
      {"{0:0}", {-kInf}, "-Infinity"},
  });
}

TEST(CompositeFormatTest, StringsAndBraces) {
  // Doubled braces are read from the left: in {{{0}}} the first two make a literal brace, then
  // comes the item, then the closing pair.
  ExpectAll({
      {"Hi {0}!", {std::string("Ann")}, "Hi Ann!"},
      {"{0:D2}", {"abc"}, "abc"},  // strings ignore the format
      {"WORLD {0}", {std::string_view("3")}, "WORLD 3"},
      {"{0} has {1:N0} coins", {"Ann", 12345}, "Ann has 12,345 coins"},
      {"{1} {0} {1}", {"a", "b"}, "b a b"},
      {"no items", {}, "no items"},
      {"{{0}}", {1}, "{0}"},
      {"{{{0}}}", {5}, "{5}"},
      {"a}}b{{", {}, "a}b{"},
      {"100%", {}, "100%"},
  });
}

TEST(CompositeFormatTest, MalformedTemplatesComeBackAsTheyAre) {
  // One bad item spoils the whole template: "{0} {5}" comes back with its valid {0} still
  // unfilled. F1 and 0 are in the list because the argument is an integer, and those formats work
  // on floats.
  const std::vector<std::string> malformed = {
      "{0",      "{0:D2",  "{",         "}",      "x}y",    "{a}",           "{1}",      "{0} {5}",
      "{0:Q}",   "{0:E2}", "{-1}",      "{0,5}",  "{0,x}",  "{ 0}",          "{0:D100}", "{0:0.#}",
      "{0:D2x}", "{0:{}}", "{9999999}", "{0:d2}", "{0:G2}", "ok {0} then }", "{0:x2}",   "{0:F1}",
      "{0:0}",
  };
  for (const std::string& text : malformed) EXPECT_EQ(CompositeFormat::Format(text, 1), text);
  // The reverse for a float: no format at all, D, X and N are refused, as are a zero pattern with
  // decimals and a precision of 100.
  for (const char* text : {"{0}", "{0:D2}", "{0:X2}", "{0:N0}", "{0:0.0}", "{0:F100}"})
    EXPECT_EQ(CompositeFormat::Format(text, 1.5f), text);
  EXPECT_EQ(CompositeFormat::Format("{0} and {1}", 1), "{0} and {1}");
}

}  // namespace
}  // namespace klonkaro
