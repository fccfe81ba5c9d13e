#pragma once
// .NET-style composite formatting ("{0:D2}:{1:D2}") with the invariant culture, for the game's texts.
// It knows only the formats the game's code and content use.
//
// Items: {index[:format]}. "{{" and "}}" are literal braces.
//
// Formats, as modern .NET (Core 3.0 and later) writes them:
//   (none)  integers in decimal; strings as they are.
//   Dn      integers: at least n digits, the sign before them ("-005").
//   Xn      integers: upper case hex, at least n digits; negatives in two's complement of the
//           argument's width (-1 as int32 is "FFFFFFFF").
//   Nn      integers: "," between groups of three digits ("1,234,567"), then n zero fraction digits
//           (default 2).
//   Fn      floats: n fraction digits (default 2), rounding the exact binary value correctly, ties to
//           even: 2.5 F0 is "2", while 0.05 F1 is "0.1" because 0.05 as a float lies above 0.05.
//   0, 00 ... floats: at least as many integer digits as zeros, no fraction. As .NET, this takes 7
//           significant digits first, then rounds that decimal text half away from zero: 2.5 is "3".
// The precision n is 0..99. Strings ignore any format, as .NET does for them. A negative float keeps
// its minus sign even when it rounds to zero ("-0.0", "-0"). NaN, +inf and -inf print "NaN",
// "Infinity" and "-Infinity" whatever the format.
//
// A template that .NET would reject (unclosed or stray brace, bad or missing index, an index past the
// arguments, an unknown format, a format the argument's type does not take) or that uses what is not
// listed here (alignment, lower case, other formats) comes back exactly as it was passed: no exception.

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace klonkaro {

// One argument of a composite format: an int32, int64, float or string. The constructors are
// implicit so that Format("{0}", 3, "x") reads naturally.
class FormatArg {
 public:
  using Value = std::variant<std::int32_t, std::int64_t, float, std::string>;

  // Any integer type: those that fit in an int32 stay int32 (so X writes 8 hex digits), others are
  // int64. Characters and bools are not numbers here.
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
           !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
      FormatArg(T value)
      : value_(Narrow(value)) {}
  FormatArg(float value) : value_(value) {}
  FormatArg(double value) = delete;  // not silently narrowed to a float
  FormatArg(std::string value) : value_(std::move(value)) {}
  FormatArg(std::string_view value) : value_(std::string(value)) {}
  FormatArg(const char* value) : value_(std::string(value)) {}

  const Value& value() const { return value_; }

 private:
  template <typename T>
  static Value Narrow(T value) {
    if constexpr (std::is_signed_v<T> ? sizeof(T) <= sizeof(std::int32_t) : sizeof(T) < sizeof(std::int32_t))
      return static_cast<std::int32_t>(value);
    else
      return static_cast<std::int64_t>(value);  // an unsigned 64-bit value above INT64_MAX wraps
  }

  Value value_;
};

class CompositeFormat {
 public:
  static std::string Format(std::string_view text, std::span<const FormatArg> args);

  template <typename... Args>
  requires(std::is_constructible_v<FormatArg, const Args&>&&...) static std::string
      Format(std::string_view text, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return Format(text, std::span<const FormatArg>(list));
  }
};

}  // namespace klonkaro
