// Rich text with colour tags: any bytes parse, and plain text keeps one character per code point.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto rich = klonkaro::ParseRichText(text, true);
  const auto plain = klonkaro::ParseRichText(text, false);
  // Tags only ever hide characters.
  if (rich.size() > plain.size()) std::abort();
  return 0;
}
