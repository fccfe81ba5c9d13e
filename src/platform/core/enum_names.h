#pragma once
// Names of an enum's values, declared once beside the enum, so that content, dumps and tools say
// "MiddleCenter" rather than 4:
//
//   enum class TextAnchor { kUpperLeft, kUpperCenter, ... };
//   KLONKARO_ENUM_NAMES(TextAnchor, kUpperLeft, kUpperCenter, ...)
//
//   enum class RigidbodyConstraints : int { None = 0, FreezePositionX = 2, ... };
//   KLONKARO_FLAG_NAMES(RigidbodyConstraints, FreezePositionX, ..., FreezePosition, FreezeAll)
//
// Contract:
// - The macro goes at namespace scope in the enum's own namespace, right after the enum (for an
//   enum declared inside a class, right after that class, naming it Class::Enum). It declares an
//   inline function that reflection finds by argument-dependent lookup; nothing is registered
//   centrally. Any enum a reflected field uses must have one (reflect.h refuses to compile
//   otherwise).
// - List the enumerators as written in C++, without "Enum::". The name in content is the
//   enumerator's name, except that the "k" of the kConstant style is dropped: kMiddleCenter is
//   "MiddleCenter". Enumerators left out of the list (sentinels such as Count) have no name.
// - KLONKARO_ENUM_NAMES: a value is one name ("state": "Play").
// - KLONKARO_FLAG_NAMES: bit flags; a value is a list of names, "[]" for none. Reading ORs the
//   names, so combined names (FreezePosition) are accepted; writing lists the single-bit names in
//   ascending bit order, so every bit a value can hold must have a single-bit name. A zero name
//   (None) may be listed; it is accepted on reading and never written.
// - Reading refuses numbers, and an unknown name fails with the allowed names listed. A value
//   with no name (a cast out of range) is written as its number so that a dump still shows it;
//   such a dump cannot be read back.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace klonkaro {

// The table reflection reads: names[i] names values[i].
struct EnumNamesView {
  bool flags;
  const std::string_view* names;
  const int64_t* values;
  size_t count;
};

template <size_t N>
struct EnumNameTable {
  bool flags;
  std::array<std::string_view, N> names;
  std::array<int64_t, N> values;
  constexpr EnumNamesView view() const { return {flags, names.data(), values.data(), N}; }
};

namespace enum_names_detail {

constexpr bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// "kA, B,\n kCee" -> {"A", "B", "Cee"}.
template <size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view list) {
  std::array<std::string_view, N> out{};
  size_t i = 0;
  for (size_t n = 0; n < N; ++n) {
    while (i < list.size() && (IsSpace(list[i]) || list[i] == ',')) ++i;
    size_t start = i;
    while (i < list.size() && list[i] != ',' && !IsSpace(list[i])) ++i;
    std::string_view name = list.substr(start, i - start);
    if (name.size() > 1 && name[0] == 'k' && name[1] >= 'A' && name[1] <= 'Z') name.remove_prefix(1);
    out[n] = name;
  }
  return out;
}

template <class E, size_t N>
constexpr EnumNameTable<N> MakeTable(bool flags, const E (&values)[N], std::string_view list) {
  EnumNameTable<N> t{flags, SplitNames<N>(list), {}};
  for (size_t i = 0; i < N; ++i) t.values[i] = static_cast<int64_t>(values[i]);
  return t;
}

}  // namespace enum_names_detail

#define KLONKARO_ENUM_NAMES_IMPL(Enum, isFlags, ...)                                                         \
  [[maybe_unused]] inline ::klonkaro::EnumNamesView KlonkaroEnumNames(Enum*) {                               \
    using enum Enum;                                                                                         \
    static constexpr Enum kValues[] = {__VA_ARGS__};                                                         \
    static constexpr auto kTable = ::klonkaro::enum_names_detail::MakeTable(isFlags, kValues, #__VA_ARGS__); \
    return kTable.view();                                                                                    \
  }

#define KLONKARO_ENUM_NAMES(Enum, ...) KLONKARO_ENUM_NAMES_IMPL(Enum, false, __VA_ARGS__)
#define KLONKARO_FLAG_NAMES(Enum, ...) KLONKARO_ENUM_NAMES_IMPL(Enum, true, __VA_ARGS__)

// The names of E, or a compile error pointing here when E has none.
template <class E>
EnumNamesView EnumNamesOf() {
  static_assert(
      requires { KlonkaroEnumNames(static_cast<E*>(nullptr)); },
      "this enum has no names: add KLONKARO_ENUM_NAMES (or KLONKARO_FLAG_NAMES) beside it");
  return KlonkaroEnumNames(static_cast<E*>(nullptr));
}

}  // namespace klonkaro
