/*
 * Turns UTF-8 text into a list of characters, each with the colour of the innermost open tag. Each
 * round of the loop takes one whole tag or one character off the front, with open colours kept on
 * a stack so that closing a tag restores the one around it. A malformed tag is not an error: its
 * characters come out as text.
 */
#include "platform/text/rich_text.h"

#include <cstdint>
#include <optional>

#include "platform/core/utf8.h"

namespace klonkaro {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only `s` is lowercased, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The colour of an opening tag at the front of `s` and the tag's length.
std::optional<Color> OpeningTag(std::string_view s, size_t& length) {
  constexpr std::string_view kOpen = "<color=#";
  if (!StartsWithNoCase(s, kOpen)) return std::nullopt;
  size_t digits = 0;
  uint32_t value = 0;
  // Stops after eight digits; a ninth then sits where '>' is expected and the tag is refused.
  while (kOpen.size() + digits < s.size() && digits < 8) {
    int d = HexDigit(s[kOpen.size() + digits]);
    if (d < 0) break;
    value = value << 4 | static_cast<uint32_t>(d);
    ++digits;
  }
  size_t close = kOpen.size() + digits;
  if ((digits != 6 && digits != 8) || close >= s.size() || s[close] != '>') return std::nullopt;
  // Six digits carry no alpha, so full opacity is appended: FF8000 becomes FF8000FF.
  if (digits == 6) value = value << 8 | 0xFF;
  length = close + 1;
  return Color::FromHex(value);
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view utf8, bool richText) {
  constexpr std::string_view kClose = "</color>";
  std::vector<StyledChar> out;
  out.reserve(utf8.size());
  std::vector<Color> open;
  while (!utf8.empty()) {
    if (richText && utf8[0] == '<') {
      size_t length = 0;
      if (auto color = OpeningTag(utf8, length)) {
        open.push_back(*color);
        utf8.remove_prefix(length);
        continue;
      }
      // With no colour open, a closing tag stays visible as text.
      if (!open.empty() && StartsWithNoCase(utf8, kClose)) {
        open.pop_back();
        utf8.remove_prefix(kClose.size());
        continue;
      }
    }
    const auto [cp, length] = DecodeUtf8(utf8);
    utf8.remove_prefix(length);
    // Dropping the carriage return turns a CRLF line end into a single newline.
    if ((cp < 0x20 && cp != '\n' && cp != '\t') || cp == 0x7F) continue;
    StyledChar c;
    c.codepoint = cp;
    if (!open.empty()) {
      c.tinted = true;
      c.color = open.back();
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace klonkaro
