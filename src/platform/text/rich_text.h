#pragma once
// UTF-8 text with colour tags, as characters that each know their colour.
//
// Tags: <color=#RRGGBB> and <color=#RRGGBBAA> (hex digits of either case) up to </color>; tags
// nest, and a tag left open colours the rest of the text. Anything else that starts with '<' (a
// bad colour, an unknown tag, a </color> with nothing open) is shown as written. Bytes that are
// not valid UTF-8 become U+FFFD. Line feeds stay; other control characters except tab are dropped.

#include <string_view>
#include <vector>

#include "platform/core/color.h"

namespace klonkaro {

struct StyledChar {
  char32_t codepoint = 0;
  bool tinted = false;  // inside a colour tag: `color` applies instead of the label's colour
  Color color;
};

// With `richText` false, tags are plain text too.
std::vector<StyledChar> ParseRichText(std::string_view utf8, bool richText);

}  // namespace klonkaro
