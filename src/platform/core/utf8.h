#pragma once
// UTF-8 decoding and encoding: the one place the engine turns bytes into code points and back.
//
// Decoding never fails. A well-formed sequence (RFC 3629) gives its code point and length; any byte
// that does not start one gives U+FFFD with length 1, so the next byte is read afresh. That covers
// a byte that cannot lead (a continuation byte, 0xC0, 0xC1, 0xF5..0xFF), a sequence cut short or
// broken by a non-continuation byte, an overlong form, a surrogate (U+D800..U+DFFF) and anything
// past U+10FFFF. Invalid text therefore shows one U+FFFD per bad byte.

#include <cstddef>
#include <string>
#include <string_view>

namespace klonkaro {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Char {
  char32_t codepoint = 0;
  std::size_t length = 0;  // bytes taken from the text: 1..4, 0 only for empty text
};

// The character at the front of `text`.
Utf8Char DecodeUtf8(std::string_view text);

// Appends `codepoint`; surrogates and values past U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t codepoint);

// Whether `byte` continues a sequence rather than starting a character.
constexpr bool IsUtf8Continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace klonkaro
