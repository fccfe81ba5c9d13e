/*
 * Turns tagged UTF-8 text into a flat list of characters, each with its own colour, and checks
 * both. Most tests boil the list down to its code points and compare them with the expected
 * string, which tells a tag that was consumed from one kept as text. The flag given to the parser
 * turns tag handling on or off; decoding comes before any layout or font.
 */
#include "platform/text/rich_text.h"

#include <gtest/gtest.h>

#include <string>

namespace klonkaro {
namespace {

std::u32string Visible(const std::vector<StyledChar>& chars) {
  std::u32string s;
  for (const StyledChar& c : chars) s += c.codepoint;
  return s;
}

TEST(RichTextTest, TagsColourWhatTheyEnclose) {
  auto chars = ParseRichText("a<color=#FF0000>b<color=#00ff0080>c</color>d</color>e", true);
  ASSERT_EQ(Visible(chars), U"abcde");
  EXPECT_FALSE(chars[0].tinted);
  EXPECT_TRUE(chars[1].tinted);
  EXPECT_EQ(chars[1].color, Color(1, 0, 0, 1));
  // Eight digits carry alpha in the last two, 0x80 here; six digits mean opaque.
  EXPECT_EQ(chars[2].color, Color::FromHex(0x00FF0080));
  // Closing the inner tag returns to the enclosing red, not to untinted, so open colours have to
  // be remembered as a stack.
  EXPECT_EQ(chars[3].color, Color(1, 0, 0, 1));
  EXPECT_FALSE(chars[4].tinted);
}

TEST(RichTextTest, ATagLeftOpenColoursTheRest) {
  auto chars = ParseRichText("A\n<COLOR=#0000FF>BEST: 1", true);
  ASSERT_EQ(Visible(chars), U"A\nBEST: 1");
  EXPECT_FALSE(chars[1].tinted);
  // Starts at 2 because the A and the line feed come before the tag, whose name matches in upper
  // case too.
  for (size_t i = 2; i < chars.size(); ++i) EXPECT_EQ(chars[i].color, Color(0, 0, 1, 1)) << i;
}

TEST(RichTextTest, MalformedTagsAreShownAsWritten) {
  for (const char* text : {"<color=#FF00>x", "<color=#FF000000FF>x", "<color=#GG0000>x", "<color=red>x",
                           "<color=#FF0000x", "</color>x", "<b>x</b>", "x<", "<color=#FF0000"}) {
    auto chars = ParseRichText(text, true);
    std::u32string expected;
    // The inputs are plain ASCII, so each byte is one code point.
    for (const char* p = text; *p; ++p) expected += static_cast<char32_t>(*p);
    EXPECT_EQ(Visible(chars), expected) << text;
    for (const StyledChar& c : chars) EXPECT_FALSE(c.tinted) << text;
  }
  // A stray closing tag after a closed pair is text too.
  EXPECT_EQ(Visible(ParseRichText("<color=#FFFFFF>a</color></color>", true)), U"a</color>");
}

TEST(RichTextTest, WithoutRichTextTagsAreText) {
  EXPECT_EQ(Visible(ParseRichText("<color=#FF0000>a</color>", false)), U"<color=#FF0000>a</color>");
}

TEST(RichTextTest, DecodesUtf8AndReplacesBadBytes) {
  EXPECT_EQ(Visible(ParseRichText("\xC3\xA9t\xC3\xA9 \xE2\x80\x93 \xF0\x9F\x98\x80", true)),
            U"\u00E9t\u00E9 \u2013 \U0001F600");
  // Some literals are split because a hex escape takes in all hex digits after it, and a is one.
  struct Case {
    const char* bytes;
    std::u32string expected;
  } cases[] = {
      {"\xFF"
       "a",
       U"\uFFFDa"},         // not a lead byte
      {"\xC3", U"\uFFFD"},  // cut short
      {"\xC3"
       "a",
       U"\uFFFDa"},                                       // bad continuation
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  // Each rejected byte yields one U+FFFD and decoding resumes at the next byte. The three bytes of
  // the surrogate therefore give three marks, and the a after a lone 0xC3 survives.
  for (const Case& c : cases) EXPECT_EQ(Visible(ParseRichText(c.bytes, true)), c.expected) << c.bytes;
}

TEST(RichTextTest, KeepsLineFeedsAndTabsAndDropsOtherControls) {
  // Dropping the carriage return makes a CR LF pair a single line break.
  EXPECT_EQ(Visible(ParseRichText("a\r\nb\tc\x01\x7F", true)), U"a\nb\tc");
}

}  // namespace
}  // namespace klonkaro
