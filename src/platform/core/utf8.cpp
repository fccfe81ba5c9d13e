/*
 * Converts between UTF-8 bytes and code points, one character per call. DecodeUtf8 takes the
 * length from the lead byte, gathers six bits from each continuation byte, then rejects by value
 * what the bit patterns let through.
 */
#include "platform/core/utf8.h"

#include <cstdint>

namespace klonkaro {

Utf8Char DecodeUtf8(std::string_view text) {
  if (text.empty()) return {};
  // char may be signed, and the shifts and comparisons need bytes from 0x80 up to stay positive.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  constexpr Utf8Char kInvalid{kReplacementCharacter, 1};
  if (length == 0 || text.size() < length) return kInvalid;
  // The mask strips the length marker: for E2 82 AC it is 0x0F, and the value grows from 0x2 to
  // 0x82 to 0x20AC.
  char32_t codepoint = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsUtf8Continuation(text[i])) return kInvalid;
    codepoint = codepoint << 6 | (byte(i) & 0x3F);
  }
  // Indexed by length, the smallest value that needs that many bytes: C0 80 yields 0, below 0x80,
  // and is invalid.
  static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codepoint < kShortest[length] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF))
    return kInvalid;
  return {codepoint, length};
}

void AppendUtf8(std::string& out, char32_t codepoint) {
  if (codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) codepoint = kReplacementCharacter;
  const auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
  if (codepoint < 0x80) {
    put(codepoint);
  } else if (codepoint < 0x800) {
    // U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
    put(0xC0 | codepoint >> 6);
    put(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    put(0xE0 | codepoint >> 12);
    put(0x80 | (codepoint >> 6 & 0x3F));
    put(0x80 | (codepoint & 0x3F));
  } else {
    put(0xF0 | codepoint >> 18);
    put(0x80 | (codepoint >> 12 & 0x3F));
    put(0x80 | (codepoint >> 6 & 0x3F));
    put(0x80 | (codepoint & 0x3F));
  }
}

}  // namespace klonkaro
