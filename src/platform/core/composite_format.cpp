#include "platform/core/composite_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace klonkaro {
namespace {

constexpr int kMaxPrecision = 99;
constexpr int kMaxWidth = 9999;
constexpr std::size_t kMaxIndexDigits = 6;

enum class Kind { General, Decimal, Hex, Fixed, Number, Zeros };

struct Specifier {
  Kind kind = Kind::General;
  bool lower = false;
  int precision = -1;  // -1: the format's default
  int int_zeros = 0;   // custom pattern only
  int frac_zeros = 0;
};

struct Item {
  std::size_t index = 0;
  int width = 0;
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
  const char letter = f[0];
  if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) {
    int precision = -1;
    for (std::size_t i = 1; i < f.size(); ++i) {
      if (!IsDigit(f[i])) return std::nullopt;  // a custom pattern in .NET; not one we support
      precision = (precision < 0 ? 0 : precision * 10) + (f[i] - '0');
      if (precision > kMaxPrecision) return std::nullopt;
    }
    specifier.precision = precision;
    specifier.lower = letter >= 'a';
    switch (letter & ~0x20) {
      case 'G':
        specifier.kind = Kind::General;
        return precision <= 0 ? std::optional<Specifier>(specifier) : std::nullopt;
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
  std::size_t i = 0;
  while (i < f.size() && f[i] == '0') ++i;
  specifier.int_zeros = static_cast<int>(i);
  if (i < f.size() && f[i] == '.') {
    const std::size_t point = ++i;
    while (i < f.size() && f[i] == '0') ++i;
    specifier.frac_zeros = static_cast<int>(i - point);
    if (specifier.frac_zeros == 0) return std::nullopt;
  }
  if (specifier.int_zeros == 0 || i != f.size() || specifier.int_zeros > kMaxPrecision ||
      specifier.frac_zeros > kMaxPrecision)
    return std::nullopt;
  specifier.kind = Kind::Zeros;
  return specifier;
}

// Parses "index[,width][:format]}" starting just after the opening brace.
std::optional<Item> ParseItem(std::string_view text, std::size_t pos) {
  Item item;
  const std::size_t index_start = pos;
  while (pos < text.size() && IsDigit(text[pos])) item.index = item.index * 10 + (text[pos++] - '0');
  if (pos == index_start || pos - index_start > kMaxIndexDigits) return std::nullopt;
  auto skip_spaces = [&] {
    while (pos < text.size() && text[pos] == ' ') ++pos;
  };
  skip_spaces();
  if (pos < text.size() && text[pos] == ',') {
    ++pos;
    skip_spaces();
    const bool left = pos < text.size() && text[pos] == '-';
    if (left) ++pos;
    const std::size_t width_start = pos;
    while (pos < text.size() && IsDigit(text[pos])) {
      item.width = item.width * 10 + (text[pos++] - '0');
      if (item.width > kMaxWidth) return std::nullopt;
    }
    if (pos == width_start) return std::nullopt;
    if (left) item.width = -item.width;
    skip_spaces();
  }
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

std::string PadLeft(std::string s, int width, char fill) {
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), fill);
  return s;
}

// Inserts "," between groups of three digits of an unsigned integer digit string.
std::string Grouped(std::string_view digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Fraction(std::string_view digits, int count) {
  if (count <= 0) return {};
  std::string out = ".";
  out += digits;
  out.append(static_cast<std::size_t>(count) - digits.size(), '0');
  return out;
}

std::optional<std::string> FormatInteger(std::int64_t value, bool wide, const Specifier& specifier) {
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  const std::string sign = negative ? "-" : "";
  const int fraction_digits = specifier.precision < 0 ? 2 : specifier.precision;
  switch (specifier.kind) {
    case Kind::General:
      return sign + digits;
    case Kind::Decimal:
      return sign + PadLeft(digits, specifier.precision, '0');
    case Kind::Hex: {
      std::uint64_t bits = wide ? static_cast<std::uint64_t>(value) : static_cast<std::uint32_t>(value);
      const char* alphabet = specifier.lower ? "0123456789abcdef" : "0123456789ABCDEF";
      std::string hex;
      do {
        hex.insert(hex.begin(), alphabet[bits & 0xF]);
        bits >>= 4;
      } while (bits != 0);
      return PadLeft(hex, specifier.precision, '0');
    }
    case Kind::Fixed:
      return sign + digits + Fraction("", fraction_digits);
    case Kind::Number:
      return sign + Grouped(digits) + Fraction("", fraction_digits);
    case Kind::Zeros:
      return sign + PadLeft(digits, specifier.int_zeros, '0') + Fraction("", specifier.frac_zeros);
  }
  return std::nullopt;
}

// The value rounded correctly to `significant` digits (ties to even), read from printf's %e so the
// result does not depend on the locale's decimal point.
Digits SignificantDigits(double magnitude, int significant) {
  Digits d;
  if (magnitude == 0.0) return d;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, magnitude);
  const char* p = buffer;
  for (; *p != 'e'; ++p)
    if (IsDigit(*p)) d.digits += *p;
  d.scale = std::atoi(p + 1) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

bool ReadsBackAs(const Digits& d, double magnitude, bool single) {
  // No decimal point in the text, so strtod's locale does not matter.
  const std::string text = d.digits + "e" + std::to_string(d.scale - static_cast<int>(d.digits.size()));
  return single ? std::strtof(text.c_str(), nullptr) == static_cast<float>(magnitude)
                : std::strtod(text.c_str(), nullptr) == magnitude;
}

// The shortest digits that read back to the same value. Each length is tried correctly rounded, which
// matches .NET's shortest form except, at worst, one digit longer at some powers of two.
Digits ShortestDigits(double magnitude, bool single) {
  const int max_digits = single ? 9 : 17;
  for (int n = 1; n < max_digits; ++n) {
    Digits d = SignificantDigits(magnitude, n);
    if (ReadsBackAs(d, magnitude, single)) return d;
  }
  return SignificantDigits(magnitude, max_digits);
}

std::string General(double magnitude, bool single) {
  const Digits d = ShortestDigits(magnitude, single);
  if (d.digits.empty()) return "0";
  const int count = static_cast<int>(d.digits.size());
  const int max_integer_digits = std::max(count, single ? 9 : 17);
  if (d.scale > max_integer_digits || d.scale < -3) {
    std::string out = d.digits.substr(0, 1);
    if (count > 1) out += "." + d.digits.substr(1);
    const int exponent = d.scale - 1;
    out += exponent < 0 ? "E-" : "E+";
    return out + PadLeft(std::to_string(std::abs(exponent)), 2, '0');
  }
  if (d.scale <= 0) return "0." + std::string(static_cast<std::size_t>(-d.scale), '0') + d.digits;
  if (d.scale >= count) return d.digits + std::string(static_cast<std::size_t>(d.scale - count), '0');
  return d.digits.substr(0, static_cast<std::size_t>(d.scale)) + "." +
         d.digits.substr(static_cast<std::size_t>(d.scale));
}

// printf rounds the exact binary value to the nearest, ties to even: the F and N formats of .NET.
// Returns the integer digits and the fraction digits apart (locale independent).
std::pair<std::string, std::string> FixedDigits(double magnitude, int fraction_digits) {
  char text[512];  // 309 integer digits at most, a point and 99 fraction digits
  const std::string_view buffer(
      text, static_cast<std::size_t>(std::snprintf(text, sizeof text, "%.*f", fraction_digits, magnitude)));
  std::size_t integer_end = 0;
  while (integer_end < buffer.size() && IsDigit(buffer[integer_end])) ++integer_end;
  std::string fraction;
  for (std::size_t i = integer_end; i < buffer.size(); ++i)
    if (IsDigit(buffer[i])) fraction += buffer[i];
  return {std::string(buffer.substr(0, integer_end)), fraction};
}

// The custom patterns: significant digits first, then half away from zero on the decimal text.
std::string Zeros(double magnitude, bool single, const Specifier& specifier) {
  Digits d = SignificantDigits(magnitude, single ? 7 : 15);
  const int keep = d.scale + specifier.frac_zeros;
  if (keep < static_cast<int>(d.digits.size())) {
    const bool up = keep >= 0 && d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(std::max(keep, 0)));
    if (up) {
      std::size_t i = d.digits.size();
      while (i > 0 && d.digits[i - 1] == '9') --i;
      d.digits.resize(i);
      if (i == 0) {
        d.digits = "1";
        ++d.scale;
      } else {
        ++d.digits[i - 1];
      }
    }
  }
  auto digit_at = [&](int position) {
    return position >= 0 && position < static_cast<int>(d.digits.size())
               ? d.digits[static_cast<std::size_t>(position)]
               : '0';
  };
  std::string integer;
  for (int i = 0; i < d.scale; ++i) integer += digit_at(i);
  std::string fraction;
  for (int i = 0; i < specifier.frac_zeros; ++i) fraction += digit_at(d.scale + i);
  return PadLeft(integer, specifier.int_zeros, '0') + Fraction(fraction, specifier.frac_zeros);
}

std::optional<std::string> FormatFloating(double value, bool single, const Specifier& specifier) {
  if (specifier.kind == Kind::Decimal || specifier.kind == Kind::Hex) return std::nullopt;
  if (std::isnan(value)) return "NaN";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "Infinity";
  const double magnitude = std::fabs(value);
  const int fraction_digits = specifier.precision < 0 ? 2 : specifier.precision;
  switch (specifier.kind) {
    case Kind::General:
      return sign + General(magnitude, single);
    case Kind::Fixed: {
      auto [integer, fraction] = FixedDigits(magnitude, fraction_digits);
      return sign + integer + Fraction(fraction, fraction_digits);
    }
    case Kind::Number: {
      auto [integer, fraction] = FixedDigits(magnitude, fraction_digits);
      return sign + Grouped(integer) + Fraction(fraction, fraction_digits);
    }
    case Kind::Zeros:
      return sign + Zeros(magnitude, single, specifier);
    case Kind::Decimal:
    case Kind::Hex:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view format) {
  if (const auto* s = std::get_if<std::string>(&arg.value())) return *s;
  const std::optional<Specifier> specifier = ParseSpecifier(format);
  if (!specifier) return std::nullopt;
  if (const auto* i = std::get_if<std::int32_t>(&arg.value())) return FormatInteger(*i, false, *specifier);
  if (const auto* l = std::get_if<std::int64_t>(&arg.value())) return FormatInteger(*l, true, *specifier);
  if (const auto* f = std::get_if<float>(&arg.value())) return FormatFloating(*f, true, *specifier);
  return FormatFloating(std::get<double>(arg.value()), false, *specifier);
}

void AppendAligned(std::string& out, const std::string& text, int width) {
  int code_points = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++code_points;
  const std::size_t padding = static_cast<std::size_t>(std::max(0, std::abs(width) - code_points));
  if (width > 0) out.append(padding, ' ');
  out += text;
  if (width < 0) out.append(padding, ' ');
}

}  // namespace

std::string CompositeFormat::Format(std::string_view text, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const bool doubled = i + 1 < text.size() && text[i + 1] == c;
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
      AppendAligned(out, *value, item->width);
      i = item->end;
    }
  }
  return out;
}

}  // namespace klonkaro
