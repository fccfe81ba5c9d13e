/*
 * Expands a template in a single pass from left to right, copying plain text and replacing each
 * item by its argument's text. Format hands an item to ParseItem, then FormatValue parses the
 * specifier and picks the integer or float formatter by the argument's type. The helpers report a
 * refusal as an empty optional, which Format turns into a copy of the whole template, so partial
 * output never gets out. Inserted values are not scanned again, so braces inside a string argument
 * stay as they are.
 */
#include "platform/core/composite_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace klonkaro {
namespace {

constexpr int kMaxPrecision = 99;
constexpr std::size_t kMaxIndexDigits = 6;

enum class Kind { General, Decimal, Hex, Fixed, Number, Zeros };

struct Specifier {
  Kind kind = Kind::General;
  int precision = -1;  // -1: the format's default; for a custom pattern, its number of zeros
};

struct Item {
  std::size_t index = 0;
  std::string_view format;
  std::size_t end = 0;  // one past the closing brace
};

// A decimal number as significant digits (no leading zero) and the position of the point:
// value = 0.digits * 10^scale. Zero has no digits.
struct Digits {
  std::string digits;
  int scale = 0;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::optional<Specifier> ParseSpecifier(std::string_view f) {
  Specifier specifier;
  if (f.empty()) return specifier;
  // A pattern of zeros has no letter, so it is recognised before the letter formats; "00" gives
  // precision 2.
  if (f.find_first_not_of('0') == std::string_view::npos) {
    if (f.size() > kMaxPrecision) return std::nullopt;
    specifier.kind = Kind::Zeros;
    specifier.precision = static_cast<int>(f.size());
    return specifier;
  }
  for (std::size_t i = 1; i < f.size(); ++i) {
    if (!IsDigit(f[i])) return std::nullopt;
    specifier.precision = (specifier.precision < 0 ? 0 : specifier.precision * 10) + (f[i] - '0');
    // Checking after each digit also keeps the int from overflowing: the largest value reached
    // before refusal is 99 * 10 + 9 = 999.
    if (specifier.precision > kMaxPrecision) return std::nullopt;
  }
  switch (f[0]) {
    case 'D':
      specifier.kind = Kind::Decimal;
      return specifier;
    case 'X':
      specifier.kind = Kind::Hex;
      return specifier;
    case 'F':
      specifier.kind = Kind::Fixed;
      return specifier;
    case 'N':
      specifier.kind = Kind::Number;
      return specifier;
    default:
      return std::nullopt;
  }
}

// Parses "index[:format]}" starting just after the opening brace.
std::optional<Item> ParseItem(std::string_view text, std::size_t pos) {
  Item item;
  const std::size_t index_start = pos;
  while (pos < text.size() && IsDigit(text[pos])) item.index = item.index * 10 + (text[pos++] - '0');
  // The digit limit is tested after the loop; an index long enough to wrap the unsigned arithmetic
  // is refused here, before anyone uses it.
  if (pos == index_start || pos - index_start > kMaxIndexDigits) return std::nullopt;
  if (pos < text.size() && text[pos] == ':') {
    const std::size_t format_start = ++pos;
    while (pos < text.size() && text[pos] != '}') {
      if (text[pos] == '{') return std::nullopt;
      ++pos;
    }
    item.format = text.substr(format_start, pos - format_start);
  }
  if (pos >= text.size() || text[pos] != '}') return std::nullopt;
  item.end = pos + 1;
  return item;
}

// A width of -1, the mark for no given precision, leaves the string unchanged.
std::string PadLeft(std::string s, int width, char fill) {
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), fill);
  return s;
}

// Inserts "," between groups of three digits of an unsigned integer digit string.
std::string Grouped(std::string_view digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: in "1234567" that
    // is before index 1 (6 left) and index 4 (3 left), giving "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// `digits` must not be longer than `count`, or the unsigned subtraction below would wrap. An empty
// `digits` with count 2 gives ".00".
std::string Fraction(std::string_view digits, int count) {
  if (count <= 0) return {};
  std::string out = ".";
  out += digits;
  out.append(static_cast<std::size_t>(count) - digits.size(), '0');
  return out;
}

std::optional<std::string> FormatInteger(std::int64_t value, bool wide, const Specifier& specifier) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude does not
  // fit in a signed one.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  const std::string sign = negative ? "-" : "";
  switch (specifier.kind) {
    case Kind::General:
      return sign + digits;
    case Kind::Decimal:
      return sign + PadLeft(digits, specifier.precision, '0');
    case Kind::Hex: {
      // An int32 is cut to 32 bits first; otherwise sign extension would print -1 as sixteen F
      // digits instead of eight.
      std::uint64_t bits = wide ? static_cast<std::uint64_t>(value) : static_cast<std::uint32_t>(value);
      std::string hex;
      // The body runs at least once so that zero gives "0" rather than an empty string.
      do {
        hex.insert(hex.begin(), "0123456789ABCDEF"[bits & 0xF]);
        bits >>= 4;
      } while (bits != 0);
      return PadLeft(hex, specifier.precision, '0');
    }
    case Kind::Number:
      return sign + Grouped(digits) + Fraction("", specifier.precision < 0 ? 2 : specifier.precision);
    case Kind::Fixed:
    case Kind::Zeros:
      break;
  }
  return std::nullopt;
}

// The value rounded correctly to `significant` digits (ties to even), read from printf's %e so the
// result does not depend on the locale's decimal point.
Digits SignificantDigits(double magnitude, int significant) {
  Digits d;
  if (magnitude == 0.0) return d;
  char buffer[64];
  // %e prints one digit before the point, hence one less than `significant` after it. With 7
  // digits, 2.5 prints as "2.500000e+00", which becomes digits "25" and scale 1.
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, magnitude);
  const char* p = buffer;
  for (; *p != 'e'; ++p)
    if (IsDigit(*p)) d.digits += *p;
  // The exponent counts from after the first digit, while scale counts from before it, so it is
  // one higher.
  d.scale = std::atoi(p + 1) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// printf rounds the exact binary value to the nearest, ties to even: the F format of .NET.
std::string Fixed(double magnitude, int fraction_digits) {
  char text[160];  // 39 integer digits at most for a float, a point and 99 fraction digits
  std::snprintf(text, sizeof text, "%.*f", fraction_digits, magnitude);
  std::string out = text;
  // The magnitude has no sign, so "2,50" from a locale with a decimal comma becomes "2.50".
  std::replace_if(
      out.begin(), out.end(), [](char c) { return !IsDigit(c); }, '.');  // the locale's point
  return out;
}

// A pattern of zeros: 7 significant digits first, then half away from zero on that decimal text.
std::string Zeros(double magnitude, int zeros) {
  Digits d = SignificantDigits(magnitude, 7);
  // True only when digits remain after the point. For 2.5 (digits "25", scale 1) one digit is
  // kept, the next is '5', and "2" is raised to "3".
  if (d.scale < static_cast<int>(d.digits.size())) {
    const int keep = std::max(d.scale, 0);
    // A negative scale means the value is below 0.1, so it cannot round up and no digit needs
    // looking at.
    const bool up = d.scale >= 0 && d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      std::size_t i = d.digits.size();
      while (i > 0 && d.digits[i - 1] == '9') --i;
      // Trailing nines are dropped instead of set to zero, as the loop below fills missing places
      // with '0': 19.5 keeps "19", shrinks to "1", becomes "2" and prints "20". If all kept digits
      // are nines, or none are kept, the number grows a place: 99.5 gives "1" with scale 3, so
      // "100", and 0.5 gives "1".
      d.digits.resize(i);
      if (i == 0) {
        d.digits = "1";
        ++d.scale;
      } else {
        ++d.digits[i - 1];
      }
    }
  }
  std::string integer;
  for (int i = 0; i < d.scale; ++i)
    integer += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
  // A value that rounds to zero has an empty integer text here, and the padding supplies its
  // zeros.
  return PadLeft(integer, zeros, '0');
}

std::optional<std::string> FormatFloat(float value, const Specifier& specifier) {
  // The format is checked before NaN and infinity, so these too are refused under a format floats
  // do not take, including an empty one.
  if (specifier.kind != Kind::Fixed && specifier.kind != Kind::Zeros) return std::nullopt;
  if (std::isnan(value)) return "NaN";
  // signbit also sees the minus of -0.0, which a comparison with zero would miss.
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "Infinity";
  const double magnitude = std::fabs(value);
  if (specifier.kind == Kind::Zeros) return sign + Zeros(magnitude, specifier.precision);
  return sign + Fixed(magnitude, specifier.precision < 0 ? 2 : specifier.precision);
}

std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view format) {
  // Strings return before the specifier is parsed, so even an unknown format is accepted for them.
  if (const auto* s = std::get_if<std::string>(&arg.value())) return *s;
  const std::optional<Specifier> specifier = ParseSpecifier(format);
  if (!specifier) return std::nullopt;
  if (const auto* i = std::get_if<std::int32_t>(&arg.value())) return FormatInteger(*i, false, *specifier);
  if (const auto* l = std::get_if<std::int64_t>(&arg.value())) return FormatInteger(*l, true, *specifier);
  return FormatFloat(std::get<float>(arg.value()), *specifier);
}

}  // namespace

std::string CompositeFormat::Format(std::string_view text, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const bool doubled = i + 1 < text.size() && text[i + 1] == c;
    // The brace that closes an item is consumed with the item, so one met here must be half of a
    // "}}" pair.
    if (c == '}') {
      if (!doubled) return std::string(text);
      out += '}';
      i += 2;
    } else if (c != '{') {
      out += c;
      ++i;
    } else if (doubled) {
      out += '{';
      i += 2;
    } else {
      const std::optional<Item> item = ParseItem(text, i + 1);
      if (!item || item->index >= args.size()) return std::string(text);
      const std::optional<std::string> value = FormatValue(args[item->index], item->format);
      if (!value) return std::string(text);
      out += *value;
      i = item->end;
    }
  }
  return out;
}

}  // namespace klonkaro
