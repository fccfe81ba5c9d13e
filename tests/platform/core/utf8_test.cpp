/*
 * Tests the UTF-8 decoder and encoder against fixed bytes, then against each other. The decoder
 * reads one character from the front of the text and reports how many bytes it took, and the
 * caller moves on by that length. Malformed input produces U+FFFD instead of an error.
 */
#include "platform/core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klonkaro {
namespace {

// Every character of `text`, as the decoder steps through it.
std::u32string DecodeAll(std::string_view text) {
  std::u32string out;
  while (!text.empty()) {
    // The loop ends only if the length is at least 1 for non-empty text, including malformed
    // bytes.
    const Utf8Char c = DecodeUtf8(text);
    out += c.codepoint;
    text.remove_prefix(c.length);
  }
  return out;
}

TEST(Utf8Test, Decodes) {
  struct Case {
    std::string bytes;
    std::u32string expected;
    const char* what;
  };
  // A malformed sequence costs one U+FFFD per byte: E2 82 cut short gives two, and F0 9F 98 before
  // an "a" gives three and leaves the "a" intact. Some literals are split because a hex escape
  // would otherwise swallow a following letter such as "a" or "b" as another digit.
  const std::vector<Case> cases = {
      {"az~\x7F", U"az~\x7F", "ASCII"},
      {std::string("\0", 1), std::u32string(1, U'\0'), "NUL"},
      {"\xC2\x80\xC3\xA9\xDF\xBF", U"\u0080\u00E9\u07FF", "two bytes"},
      {"\xE0\xA0\x80\xE2\x80\x93\xEF\xBF\xBF", U"\u0800\u2013\uFFFF", "three bytes"},
      {"\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0001F600\U0010FFFF", "four bytes"},
      {"\xE2\x82", U"\uFFFD\uFFFD", "cut short at the end"},
      {"\xF0\x9F\x98"
       "a",
       U"\uFFFD\uFFFD\uFFFDa", "broken by a non-continuation byte"},
      {"\x80"
       "a\xBF",
       U"\uFFFDa\uFFFD", "stray continuation bytes"},
      {"\xC0\xC1\xF5\xF8\xFF"
       "b",
       U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDb", "bytes that never lead"},
      {"\xC0\xAF\xE0\x80\xAF\xF0\x80\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD",
       "overlong forms"},
      {"\xED\xA0\x80\xED\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", "surrogates"},
      {"\xED\x9F\xBF\xEE\x80\x80", U"\uD7FF\uE000", "either side of the surrogates"},
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", "past U+10FFFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.bytes), c.expected) << c.what;
  EXPECT_EQ(DecodeUtf8("").length, 0u);
}

TEST(Utf8Test, EncodesWhatItDecodes) {
  // The values on both sides of each change in encoded length, 7F/80, 7FF/800 and FFFF/10000, and
  // of the surrogate gap.
  for (char32_t c : {U'\0', U'A', U'\x7F', U'\u0080', U'\u07FF', U'\u0800', U'\uD7FF', U'\uE000', U'\uFFFF',
                     U'\U00010000', U'\U0010FFFF'}) {
    std::string bytes;
    AppendUtf8(bytes, c);
    const Utf8Char decoded = DecodeUtf8(bytes);
    EXPECT_EQ(decoded.codepoint, c);
    EXPECT_EQ(decoded.length, bytes.size()) << "U+" << std::hex << static_cast<unsigned>(c);
  }
  std::string replaced;
  // Surrogates and values past U+10FFFF cannot be encoded, so each appends EF BF BD, the bytes of
  // U+FFFD, to what is already there.
  for (char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) AppendUtf8(replaced, c);
  EXPECT_EQ(replaced, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace klonkaro
